/*
 * Judges from the environment and the names of device nodes whether hardware GL can be expected.
 * Present's answer only carries weight where TellsByDeviceNodes is true.
 */
#include "platform/render/GpuDevices.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace moo {

namespace fs = std::filesystem;

bool GpuDevices::Present(const fs::path& devices) {
    if (const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        software != nullptr && *software != '\0' && std::string_view(software) != "0")
        return false;
    // The error_code overloads keep a missing or unreadable folder from throwing; it simply holds
    // no match.
    auto anyStartingWith = [](const fs::path& folder, std::string_view prefix) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->path().filename().string().starts_with(prefix)) return true;
        return false;
    };
    return anyStartingWith(devices / "dri", "card") || anyStartingWith(devices / "dri", "renderD") ||
           anyStartingWith(devices, "nvidia");
}

bool GpuDevices::TellsByDeviceNodes() {
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL reports no driver before its video part is initialised, and the answer is then false.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver != nullptr ? driver : "";
    return name == "x11" || name == "wayland" || name == "kmsdrm";
#else
    return false;
#endif
}

}  // namespace moo
