#pragma once
// A new, empty folder of the test's own under the system's temporary folder, named after `prefix`:
// tests run side by side (and other test runs on the machine may too), so no two share one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace moo::test {

/// The new folder; empty, with a test failure, when none can be made.
inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
        return {};
    }
    return pattern;
}

}  // namespace moo::test
