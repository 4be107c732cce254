#pragma once
// A file replaced whole, never written in place: a save goes to a new temporary file, is flushed to disk
// and renamed over the old file, whose last good version is kept beside it (".bak") and read whenever the
// file itself cannot be. A version that cannot be read is never overwritten: it is moved aside under a
// numbered name (".damaged-1", ".damaged-2", ...) and named in the log.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace moo {

class KeptFile {
public:
    /// Whether bytes are a readable version of the file; the reason in error when not.
    using Check = std::function<bool(std::string_view bytes, std::string& error)>;

    enum class EState { Missing, Good, Damaged };
    struct Version {
        EState state = EState::Missing;
        std::string bytes;
        /// Why neither version could be read, naming both files; empty otherwise.
        std::string reason;
    };

    /// The file when it passes check, else its kept version (the damage is logged). Missing when neither
    /// exists; Damaged when one exists and none passes.
    static Version Read(const std::filesystem::path& path, const Check& check);
    /// Replaces the file with bytes; false with the reason (naming the file) in error.
    static bool Replace(const std::filesystem::path& path, std::string_view bytes, const Check& check,
                        std::string& error);

    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    /// Renames file to the first free "<file>.damaged-N" and returns that name; empty (logged) when it
    /// cannot be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& file);
};

}  // namespace moo
