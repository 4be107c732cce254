#pragma once
// Kills a forked child at random moments of its work, again and again, and lets the test look at what
// each kill left behind: the way to show that saves survive a crash at any moment.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>

namespace moo::test {

/// Whether this process runs one thread only: a forked child has only the thread that forked, so a save
/// thread (or any other) started before would be missing there.
inline bool SingleThreaded() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()) ==
           1;
}

/// kills times: forks a child that runs work() until it is killed, kills it after a random wait of up to
/// maxMicroseconds from the moment it starts working, then calls afterKill(kill) in this process.
inline void KillAtRandomMoments(int kills, long maxMicroseconds, unsigned seed, const std::function<void()>& work,
                                const std::function<void(int kill)>& afterKill) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, maxMicroseconds);
    for (int kill = 0; kill < kills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            const char started = 1;
            if (::write(ready[1], &started, 1) != 1) _exit(4);
            for (;;) work();
        }
        ::close(ready[1]);
        char started = 0;
        ASSERT_EQ(::read(ready[0], &started, 1), 1) << "the child did not start";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        afterKill(kill);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace moo::test
