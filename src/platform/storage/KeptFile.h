#pragma once
// A file replaced whole, never written in place: a save goes to a new temporary file, is flushed to disk
// and renamed over the old file, whose last good version is kept beside it (".bak") and read whenever the
// file itself cannot be; the first save keeps a copy of itself, so that a file always has a kept version.
// A version that is damaged is never overwritten: it is moved aside under a numbered name (".damaged-1",
// ".damaged-2", ...) and named in the log. A version that cannot be read at all (permissions, a failing
// disk) or that is sealed for another reader is no damage: it is left where it is and nothing is written.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace moo {

class KeptFile {
public:
    enum class EState {
        Missing,
        Good,
        Damaged,
        /// Whole, but not for this reader to open (sealed with another key).
        Foreign,
        /// There, and cannot be read.
        Unreadable,
    };
    /// Good when bytes are a readable version of the file; else Damaged or Foreign, the reason in error.
    using Check = std::function<EState(std::string_view bytes, std::string& error)>;

    struct Version {
        EState state = EState::Missing;
        std::string bytes;
        /// Unless Good or Missing: why no version could be used, naming the files.
        std::string reason;
    };

    /// The file when it passes check, else its kept version (the damage is logged). Missing when neither
    /// exists. A file that cannot be read is Unreadable and its kept version is not used in its place; a
    /// foreign version counts as damage when the other one is good.
    static Version Read(const std::filesystem::path& path, const Check& check);
    /// Replaces the file with bytes; false with the reason (naming the file) in error. When a version is in
    /// the way that must not be written over (unreadable, or foreign with no good version beside it),
    /// refused tells which.
    static bool Replace(const std::filesystem::path& path, std::string_view bytes, const Check& check,
                        std::string& error, EState* refused = nullptr);

    /// Writes bytes as file through a temporary file and a rename, keeping no previous version: a crash leaves
    /// the old file or the new one. False with the reason in error.
    static bool WriteWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);

    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    /// Renames file to the first free "<file>.damaged-N" and returns that name; empty (logged) when it
    /// cannot be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& file);
};

}  // namespace moo
