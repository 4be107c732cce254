#pragma once
// A text file shipped with the game in the content folder.

#include <optional>
#include <string>

namespace moo {

struct TextAsset {
    /// The file name without its extension.
    std::string name;
    std::string text;

    /// Reads content/<relativePath>; none, with a log line, when it cannot be read.
    static std::optional<TextAsset> Load(const std::string& relativePath);
};

}  // namespace moo
