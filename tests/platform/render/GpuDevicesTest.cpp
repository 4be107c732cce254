// A window asks GL for a renderer only where the device folder has a GPU's node; LIBGL_ALWAYS_SOFTWARE
// counts as none.

#include "platform/render/GpuDevices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace moo::test {
namespace {

namespace fs = std::filesystem;

struct DeviceCase {
    const char* name;
    std::vector<const char*> nodes;  // paths under the device folder; a trailing '/' makes a folder
    bool present;
};

class GpuDevicesPresent : public ::testing::TestWithParam<DeviceCase> {
protected:
    void SetUp() override {
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
        devices = fs::temp_directory_path() / ("moo-gpu-devices-" + std::to_string(getpid()));
        fs::remove_all(devices);
        fs::create_directories(devices);
        for (const std::string node : GetParam().nodes) {
            if (node.ends_with('/')) {
                fs::create_directories(devices / node);
                continue;
            }
            fs::create_directories((devices / node).parent_path());
            std::ofstream(devices / node).put('\0');
        }
    }
    void TearDown() override {
        fs::remove_all(devices);
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
    fs::path devices;
};

TEST_P(GpuDevicesPresent, FindsTheNodesOfAGpu) {
    EXPECT_EQ(GpuDevices::Present(devices), GetParam().present);
    // Software GL asked for by the user: no GPU is used, whatever the nodes.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    EXPECT_FALSE(GpuDevices::Present(devices));
    setenv("LIBGL_ALWAYS_SOFTWARE", "0", 1);
    EXPECT_EQ(GpuDevices::Present(devices), GetParam().present);
}

INSTANTIATE_TEST_SUITE_P(Nodes, GpuDevicesPresent,
                         ::testing::Values(DeviceCase{"NoDeviceFolder", {}, false},
                                           DeviceCase{"EmptyDriFolder", {"dri/", "null", "tty0"}, false},
                                           DeviceCase{"DrmCard", {"dri/card0"}, true},
                                           DeviceCase{"RenderNodeOnly", {"dri/renderD128"}, true},
                                           DeviceCase{"NvidiaNode", {"nvidia0", "nvidiactl"}, true},
                                           DeviceCase{"OtherDriNodes", {"dri/by-path/"}, false}),
                         [](const ::testing::TestParamInfo<DeviceCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace moo::test
