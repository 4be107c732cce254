/*
 * Turns KeptFile's results into the three outcomes that the templates in the header switch on, and
 * logs what went wrong.
 */
#include "economy/XMLUtilities.h"

#include "platform/core/Log.h"

namespace moo {

XMLUtilities::EFile XMLUtilities::ReadFile(const std::filesystem::path& path, const KeptFile::Check& check,
                                           std::string& text) {
    KeptFile::Version version = KeptFile::Read(path, check);
    switch (version.state) {
        case KeptFile::EState::Missing:
            return EFile::Missing;
        // A damaged, foreign or unreadable file is told apart from a missing one, so LoadFromXML
        // gives none for it and does not call OnCatch.
        case KeptFile::EState::Damaged:
        case KeptFile::EState::Foreign:
        case KeptFile::EState::Unreadable:
            Log::Error("XML {}", version.reason);
            return EFile::Unreadable;
        case KeptFile::EState::Good:
            break;
    }
    // Reached only for Good; on the other outcomes the caller's text stays untouched.
    text = std::move(version.bytes);
    return EFile::Read;
}

bool XMLUtilities::WriteFile(const std::filesystem::path& path, const std::string& text, const KeptFile::Check& check) {
    std::string error;
    if (KeptFile::Replace(path, text, check, error)) return true;
    Log::Error("XML {}", error);
    return false;
}

void XMLUtilities::ReportUnreadable(const std::string& source, const std::string& error) {
    Log::Error("XML {} holds no record of the expected type: {}", source, error);
}

}  // namespace moo
