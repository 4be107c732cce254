#pragma once
// Where things live on disk: the per-user data folder and the content folder.

#include <filesystem>
#include <string>

namespace moo {

class Paths {
public:
    /// The per-user data folder (saves, settings, logs); created on first use.
    static const std::filesystem::path& DataFolder();
    /// Overrides the data folder (--data-dir, tests).
    static void SetDataFolder(const std::filesystem::path& folder);
    /// The content folder: $MOO_CONTENT_DIR, then the installed one (../share/moo-barrage from the
    /// program), then content/ beside the program or its folder, then the source tree.
    static const std::filesystem::path& ContentFolder();
    static void SetContentFolder(const std::filesystem::path& folder);
    static std::filesystem::path Content(const std::string& relative) { return ContentFolder() / relative; }
    static std::filesystem::path Data(const std::string& relative) { return DataFolder() / relative; }
};

}  // namespace moo
