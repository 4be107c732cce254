#include "platform/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests provoke faults on purpose; their log lines would drown the results.
    moo::Log::SetConsoleLevel(moo::Log::ELevel::Error);
    return RUN_ALL_TESTS();
}
