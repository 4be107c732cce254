#pragma once
// Whole-file reads and writes that reach the disk: a write is flushed (fsync) before it returns, and new
// files are readable by their user only.

#include <filesystem>
#include <string>
#include <string_view>

namespace moo {

class DurableFile {
public:
    /// Reads the whole file; false with the reason in error.
    static bool Read(const std::filesystem::path& file, std::string& bytes, std::string& error);
    /// Creates the file (mode 0600), which must not exist yet (a link in its place is not followed), writes
    /// bytes and flushes them to the disk. On failure nothing is left behind.
    static bool Create(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    /// Flushes a folder's entries, so that a rename inside it survives a power cut.
    static void SyncFolder(const std::filesystem::path& folder);
};

}  // namespace moo
