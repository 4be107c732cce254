#pragma once
// Records read from and written to XML files (root element: the record's type name; one element per field).
// Files are replaced whole with their last good version kept (KeptFile), as the JSON saves are. Failures are
// logged and give none or false; nothing is thrown.

#include "platform/storage/KeptFile.h"
#include "platform/storage/RecordXml.h"
#include "platform/storage/SaveRecord.h"
#include "platform/storage/TextAsset.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace moo {

class XMLUtilities {
public:
    /// The record in the file at path. A missing file gives OnCatch's record when one is given, otherwise
    /// none; a file that is not a T gives none.
    template <SaveRecord T>
    static std::optional<T> LoadFromXML(const std::filesystem::path& path,
                                        const std::function<T()>& OnCatch = nullptr) {
        std::string text;
        switch (ReadFile(path, IsA<T>(), text)) {
            case EFile::Missing:
                return OnCatch ? std::optional<T>(OnCatch()) : std::nullopt;
            case EFile::Unreadable:
                return std::nullopt;
            case EFile::Read:
                break;
        }
        return Parse<T>(text, path.string());
    }

    /// The record in a text asset shipped with the game; none when it is not a T.
    template <SaveRecord T>
    static std::optional<T> LoadFromXML(const TextAsset& xmlAsset) {
        return Parse<T>(xmlAsset.text, xmlAsset.name);
    }

    /// Creates or replaces the file at path with obj as a T, keeping its last good version; false, logged,
    /// when it cannot be written.
    template <SaveRecord T>
    static bool WriteInXML(const std::filesystem::path& path, const T& obj) {
        return WriteFile(path, RecordXml::ToXml(obj), IsA<T>());
    }

private:
    enum class EFile { Read, Missing, Unreadable };

    template <SaveRecord T>
    static std::optional<T> Parse(const std::string& text, const std::string& source) {
        T record{};
        std::string error;
        if (RecordXml::FromXml(text, record, error)) return record;
        ReportUnreadable(source, error);
        return std::nullopt;
    }

    /// Whether a file's text is a readable T: the test that picks the version of a file to use or keep.
    template <SaveRecord T>
    static KeptFile::Check IsA() {
        return [](std::string_view text, std::string& error) {
            T record{};
            return RecordXml::FromXml(text, record, error) ? KeptFile::EState::Good : KeptFile::EState::Damaged;
        };
    }

    static EFile ReadFile(const std::filesystem::path& path, const KeptFile::Check& check, std::string& text);
    static bool WriteFile(const std::filesystem::path& path, const std::string& text, const KeptFile::Check& check);
    static void ReportUnreadable(const std::string& source, const std::string& error);
};

}  // namespace moo
