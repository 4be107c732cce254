#pragma once
// Whole-file reads that never throw: a directory, a missing file and a read error all read as absent.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace moo {

/// The whole file; false with the reason (naming the file) in error when it is not a readable regular file.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes, std::string& error);

/// The whole file, or none with one log line saying why.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

/// The ".json" files of a folder in name order (the order of a resource folder's assets); error says
/// why when the folder cannot be listed.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder, std::error_code& error);

}  // namespace moo
