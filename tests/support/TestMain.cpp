#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    // No display or sound card is needed, even when the terminal has them: SDL draws and plays into nothing.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Nor a session bus: SDL's connection to it fails at once (as in the program's headless runs).
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    // Saves and settings of the components under test go to a folder of this run, never the player's.
    std::string folder = (std::filesystem::temp_directory_path() / "moo-test-XXXXXX").string();
    if (mkdtemp(folder.data()) != nullptr) moo::Paths::SetDataFolder(folder);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests provoke faults on purpose; their log lines would drown the results.
    moo::Log::SetConsoleLevel(moo::Log::ELevel::Error);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
