#include "platform/storage/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace moo {
namespace {

class Descriptor {
public:
    explicit Descriptor(int value) : fd(value) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Get() const { return fd; }
    /// Closes now, reporting the error a deferred write may surface only here.
    bool Close() {
        const int value = fd;
        fd = -1;
        return ::close(value) == 0;
    }

private:
    int fd;
};

std::string Reason(const std::filesystem::path& file, const char* what, int code = errno) {
    return file.string() + ": " + what + " failed: " + std::strerror(code);
}

}  // namespace

DurableFile::ERead DurableFile::Read(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (fd.Get() < 0) {
        const int code = errno;
        error = Reason(file, "open", code);
        // Under a file instead of a folder nothing exists either.
        if (code == ENOENT || code == ENOTDIR) return ERead::Missing;
        // A link is never read through: whatever it points at is not this save.
        if (code == ELOOP) {
            error = file.string() + ": is a symbolic link";
            return ERead::NotAFile;
        }
        return ERead::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = Reason(file, "stat");
        return ERead::Unreadable;
    }
    // A folder, a pipe or a device in place of a file is damage, not something to wait on.
    if (!S_ISREG(info.st_mode)) {
        error = file.string() + ": is not a regular file";
        return ERead::NotAFile;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason(file, "read");
            return ERead::Unreadable;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    bytes = std::move(out);
    return ERead::Read;
}

bool DurableFile::Create(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    // Exclusive and not through a link: a planted file or link in its place is refused, never written through.
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        error = Reason(file, "create");
        return false;
    }
    const auto fail = [&](const char* what) {
        error = Reason(file, what);
        // A partial file (a full disk) is of no use to anyone.
        ::unlink(file.c_str());
        return false;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.Get()) != 0) return fail("fsync");
    if (!fd.Close()) return fail("close");
    return true;
}

bool DurableFile::Append(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
    if (fd.Get() < 0) {
        error = Reason(file, "open");
        return false;
    }
    struct stat before {};
    const bool sized = ::fstat(fd.Get(), &before) == 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason(file, "write");
            // A part written before a full disk is taken back: the file keeps whole records only.
            if (sized && done > 0 && ::ftruncate(fd.Get(), before.st_size) != 0) error += " (a part stays)";
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void DurableFile::SyncFolder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

bool DurableFile::IsNoSpace(std::string_view reason) {
    // The reasons end in the system's own words for the error.
    for (const int code : {ENOSPC, EDQUOT, EFBIG})
        if (reason.find(std::strerror(code)) != std::string_view::npos) return true;
    return false;
}

}  // namespace moo
