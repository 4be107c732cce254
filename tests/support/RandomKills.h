#pragma once
// Kills a forked child at random moments of its work, again and again, and lets the test look at what
// each kill left behind: the way to show that saves survive a crash at any moment.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace moo::test {

/// Whether this process runs one thread only: a forked child has only the thread that forked, so a save
/// thread (or any other) started before would be missing there.
inline bool SingleThreaded() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator()) == 1;
}

/// kills times: forks a child that runs work(report) again and again until it is killed, kills it after a
/// random wait of up to maxMicroseconds from the moment it starts working, then calls afterKill(kill, report)
/// in this process. What the child writes to its end of report, this end reads (to its end, the child gone).
inline void KillAtRandomMoments(int kills, long maxMicroseconds, unsigned seed,
                                const std::function<void(int report)>& work,
                                const std::function<void(int kill, int report)>& afterKill) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, maxMicroseconds);
    for (int kill = 0; kill < kills; ++kill) {
        int ready[2];
        int report[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ::close(report[0]);
            const char started = 1;
            if (::write(ready[1], &started, 1) != 1) _exit(4);
            for (;;) work(report[1]);
        }
        ::close(ready[1]);
        ::close(report[1]);
        char started = 0;
        ASSERT_EQ(::read(ready[0], &started, 1), 1) << "the child did not start";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        afterKill(kill, report[0]);
        ::close(report[0]);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

namespace detail {

inline bool Traced(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    return false;
}

}  // namespace detail

enum class EAimedKill { Killed, Missed, NoTracer };

/// Forks a child that runs work() and kills it exactly when it first calls one of syscalls (strace's names,
/// "rename,renameat,renameat2") whose first path is path, before the call is made: strace attaches to it and
/// injects the kill.
/// NoTracer when strace cannot attach here; Missed when work() ran to its end without such a call.
inline EAimedKill KillAtFirstCall(const std::string& syscalls, const std::filesystem::path& path,
                                  const std::function<void()>& work) {
    int go[2];
    if (::pipe(go) != 0) return EAimedKill::NoTracer;
    const pid_t child = ::fork();
    if (child < 0) return EAimedKill::NoTracer;
    if (child == 0) {
        ::close(go[1]);
        char start = 0;
        if (::read(go[0], &start, 1) != 1) _exit(4);
        work();
        _exit(0);
    }
    ::close(go[0]);
    const std::string pid = std::to_string(child);
    const std::string trace = "trace=" + syscalls;
    const std::string inject = "inject=" + syscalls + ":signal=KILL:when=1";
    const pid_t tracer = ::fork();
    if (tracer == 0) {
        ::execlp("strace", "strace", "-qq", "-f", "-p", pid.c_str(), "-e", trace.c_str(), "-P", path.c_str(), "-e",
                 inject.c_str(), "-o", "/dev/null", static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!detail::Traced(child) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool traced = detail::Traced(child);
    if (traced) {
        const char start = 1;
        if (::write(go[1], &start, 1) != 1) ::kill(child, SIGKILL);
    } else {
        ::kill(child, SIGKILL);
        ::kill(tracer, SIGKILL);
    }
    ::close(go[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    int tracerStatus = 0;
    ::waitpid(tracer, &tracerStatus, 0);
    if (!traced) return EAimedKill::NoTracer;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? EAimedKill::Killed : EAimedKill::Missed;
}

}  // namespace moo::test
