#pragma once
// What the fuzz targets share: the input cut into the files it stands for, and a private scratch folder
// (in memory where the system has one) that the loaders read those files from.

#include "platform/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace moo::fuzz {

/// The input split at its NUL bytes into at most `count` parts; a missing part is absent, not empty.
inline std::vector<std::string_view> Parts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (parts.size() + 1 < count) {
        const std::size_t cut = rest.find('\0');
        if (cut == std::string_view::npos) break;
        parts.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    parts.push_back(rest);
    return parts;
}

/// A folder of this process's own, made once; loaders never write outside it.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "moo-fuzz-XXXXXX").string();
        return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : base;
    }();
    return folder;
}

/// Replaces file with exactly these bytes.
inline void Put(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::remove_all(file, ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Every bad input is logged; the console would only slow the search down.
inline void Quiet() { Log::SetConsoleLevel(Log::ELevel::Off); }

}  // namespace moo::fuzz
