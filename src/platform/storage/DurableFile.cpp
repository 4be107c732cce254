#include "platform/storage/DurableFile.h"

#include "platform/core/TextFile.h"

#include <fcntl.h>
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

std::string Reason(const std::filesystem::path& file, const char* what) {
    return file.string() + ": " + what + " failed: " + std::strerror(errno);
}

}  // namespace

bool DurableFile::Read(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    return ReadFileBytes(file, bytes, error);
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

void DurableFile::SyncFolder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

}  // namespace moo
