#pragma once
// Whole-file reads and writes of the data folder that reach the disk: a write is flushed (fsync) before it
// returns, new files are readable by their user only, and neither a read nor a write follows a link.

#include <filesystem>
#include <string>
#include <string_view>

namespace moo {

class DurableFile {
public:
    enum class ERead {
        Read,
        Missing,
        /// Something other than a file is in its place: a link, a folder, a device.
        NotAFile,
        /// The file is there and cannot be read: permissions, a failing disk.
        Unreadable,
    };

    /// Reads the whole file; the reason (naming the file) in error unless Read.
    static ERead Read(const std::filesystem::path& file, std::string& bytes, std::string& error);
    /// Creates the file (mode 0600), which must not exist yet (a link in its place is not followed), writes
    /// bytes and flushes them to the disk. On failure nothing is left behind.
    static bool Create(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    /// Appends bytes to the file, made (mode 0600) when missing and never written through a link; not
    /// flushed (a log of events). False with the reason in error; a part written before the failure is
    /// taken back.
    static bool Append(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    /// Flushes a folder's entries, so that a rename inside it survives a power cut.
    static void SyncFolder(const std::filesystem::path& folder);
    /// Whether a failure's reason says that the disk (or the user's share of it) is full.
    static bool IsNoSpace(std::string_view reason);
};

}  // namespace moo
