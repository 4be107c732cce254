/*
 * Appends records to a file in the data folder, moving it aside first when the next line would
 * take it past the limit. Failures of either step reach Failed, and the `failing` flag turns a run
 * of them into one warning, followed by one message when writing works again.
 */
#include "platform/services/JsonLinesFile.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/DurableFile.h"

#include <system_error>

namespace moo {

std::filesystem::path JsonLinesFile::Path() const { return Paths::Data(fileName); }

std::filesystem::path JsonLinesFile::KeptPath() const { return Paths::Data(fileName + ".1"); }

bool JsonLinesFile::Append(std::string_view record) {
    std::string line(record);
    line += '\n';
    std::string error;
    if (!RotateIfFull(line.size(), error) || !DurableFile::Append(Path(), line, error)) {
        Failed(error);
        return false;
    }
    if (failing) Log::Info("{} is written again", Path().string());
    failing = false;
    return true;
}

bool JsonLinesFile::RotateIfFull(std::uintmax_t adding, std::string& error) const {
    const std::filesystem::path path = Path();
    std::error_code code;
    // Only a plain file is measured and moved; anything else in its place makes the append fail.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, code))) return true;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    // `adding` includes the line break. With a limit of 100 and 90 bytes in the file, a line of 10
    // still fits and one of 11 moves the file. An empty file stays, so a record larger than the
    // limit is still written.
    if (code || size == 0 || size + adding <= sizeLimit) return true;
    std::filesystem::rename(path, KeptPath(), code);
    if (!code) return true;
    error = path.string() + ": cannot be moved to " + KeptPath().filename().string() + ": " + code.message();
    return false;
}

void JsonLinesFile::Failed(const std::string& reason) {
    if (!failing) Log::Warning("{}; the game goes on without writing it", reason);
    failing = true;
}

}  // namespace moo
