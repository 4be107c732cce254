/*
 * Loads a text file from the content folder into memory in one go and pairs its contents with the
 * file's stem; a failed read discards the half-filled asset.
 */
#include "platform/storage/TextAsset.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"

namespace moo {

std::optional<TextAsset> TextAsset::Load(const std::string& relativePath) {
    const std::filesystem::path file = Paths::Content(relativePath);
    TextAsset asset{file.stem().string(), {}};
    std::string error;
    if (!ReadFileBytes(file, asset.text, error)) {
        Log::Error("text asset cannot be read: {}", error);
        return std::nullopt;
    }
    return asset;
}

}  // namespace moo
