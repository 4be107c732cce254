#pragma once
// Whether the machine has a graphics device a GL driver could draw with, told without loading GL.
// Loading a GL driver to ask it keeps it loaded: on a machine without a GPU that is Mesa's software
// GL, its compiler and a thread per core, resident for the whole run, for a renderer the window then
// gives up. Where there is no device node of a GPU there is no hardware GL to find.

#include <filesystem>

namespace moo {

class GpuDevices {
public:
    /// Whether `devices` (the system's device folder) holds a GPU's node: a DRM card or render
    /// node, or a driver's own node (NVIDIA's). LIBGL_ALWAYS_SOFTWARE set counts as none.
    static bool Present(const std::filesystem::path& devices = "/dev");
    /// Whether this platform's windows find their GL drivers through such nodes (Linux desktops);
    /// elsewhere the accelerated renderer is always tried.
    static bool TellsByDeviceNodes();
};

}  // namespace moo
