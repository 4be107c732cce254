#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef __SANITIZE_ADDRESS__
// With a display but no session bus, SDL's D-Bus library leaks its failed autolaunch. Only leaks
// inside that system library are ignored; ours are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
    // No display or sound card is needed, even when the terminal has them: SDL draws and plays into nothing.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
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
