/*
 * Reads whole files through POSIX descriptors and lists a folder's JSON files. ReadFileBytes does
 * the reading and describes a failure in its error text; ReadTextFile turns that text into a log
 * line and an empty result.
 */
#include "platform/core/TextFile.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace moo {

bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    const auto fail = [&](const char* what, int code) {
        error = file.string() + ": " + what + " failed: " + std::strerror(code);
        return false;
    };
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe, so the file
    // type check below is reached.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail("open", errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first because close may overwrite errno.
        const int code = errno;
        ::close(fd);
        return fail("stat", code);
    }
    // A folder, a pipe or a device in place of a file is damage, not something to wait on.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        error = file.string() + ": is not a regular file";
        return false;
    }
    std::string out;
    // The size only presizes the buffer; the loop reads until end of file, so a file that grew
    // since is still read on.
    out.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is tried again.
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return fail("read", code);
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Assigned only on success, so a failed read leaves the caller's bytes untouched.
    bytes = std::move(out);
    return true;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::string bytes;
    std::string error;
    if (ReadFileBytes(file, bytes, error)) return bytes;
    Log::Error("{}", error);
    return std::nullopt;
}

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder, std::error_code& error) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no specified order, so the sort is what makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace moo
