#pragma once
// A full disk for a test, stood in for by a file size limit: while one lives, writes fail part-way with
// "File too large", as they do with "No space left on device" when the disk fills.

#include <sys/resource.h>

#include <csignal>

namespace moo::test {

/// A file size limit stands in for a full disk while it lives: writes fail part-way.
class FullDisk {
public:
    FullDisk() {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

}  // namespace moo::test
