#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
// With a display but no session bus, SDL's D-Bus library leaks its failed autolaunch. Only leaks
// inside that system library are ignored; ours are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
    // No display or sound card is needed, even when the terminal has them: SDL draws and plays into nothing.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests provoke faults on purpose; their log lines would drown the results.
    moo::Log::SetConsoleLevel(moo::Log::ELevel::Error);
    return RUN_ALL_TESTS();
}
