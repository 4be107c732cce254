#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // No display or sound card is needed: SDL draws and plays into nothing.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests provoke faults on purpose; their log lines would drown the results.
    moo::Log::SetConsoleLevel(moo::Log::ELevel::Error);
    return RUN_ALL_TESTS();
}
