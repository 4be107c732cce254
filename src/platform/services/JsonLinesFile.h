#pragma once
// A log of records in the data folder, one line of JSON each. At its size limit the file moves to
// "<name>.1" (the one kept before goes) and a new one begins. A write that fails is logged once, as a
// warning, and the game goes on without the line; the next failure is logged again only after a
// write has worked.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace moo {

class JsonLinesFile {
public:
    static constexpr std::uintmax_t DefaultSizeLimit = 1024 * 1024;

    explicit JsonLinesFile(std::string name, std::uintmax_t limit = DefaultSizeLimit)
        : fileName(std::move(name)), sizeLimit(limit) {}

    /// Appends the record and its line break; false when it could not be written.
    bool Append(std::string_view record);
    /// The file in the current data folder, and the one it moved to at its last limit.
    std::filesystem::path Path() const;
    std::filesystem::path KeptPath() const;
    void SetSizeLimit(std::uintmax_t bytes) { sizeLimit = bytes; }
    /// Whether the last write failed.
    bool Failing() const { return failing; }

private:
    /// Moves a full file aside; false with the reason when it cannot.
    bool RotateIfFull(std::uintmax_t adding, std::string& error) const;
    void Failed(const std::string& reason);

    std::string fileName;
    std::uintmax_t sizeLimit;
    bool failing = false;
};

}  // namespace moo
