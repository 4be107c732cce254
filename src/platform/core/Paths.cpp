/*
 * Chooses the data and content folders the first time each is asked for and remembers them in
 * static slots; a folder set earlier takes the place of the search. Environment variables come
 * first, then built-in fallbacks, and an empty variable counts as unset.
 */
#include "platform/core/Paths.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <system_error>

#ifndef MOO_INSTALLED_CONTENT
#define MOO_INSTALLED_CONTENT "../share/moo-barrage"
#endif

namespace moo {
namespace fs = std::filesystem;
namespace {

fs::path& DataSlot() {
    static fs::path path;
    return path;
}

fs::path& ContentSlot() {
    static fs::path path;
    return path;
}

fs::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "moo-barrage";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/moo-barrage";
    return fs::temp_directory_path() / "moo-barrage";
}

fs::path FindContentFolder() {
    if (const char* env = std::getenv("MOO_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    // On Linux this link names the running program, so the search does not depend on the current
    // directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An installed program, then one in its build tree (whose content is the source tree's).
        for (const fs::path& candidate : {(exe.parent_path() / MOO_INSTALLED_CONTENT).lexically_normal(),
                                          exe.parent_path() / "content", exe.parent_path().parent_path() / "content"}) {
            // A candidate counts only if it holds an art folder; the error-code form returns false
            // instead of throwing.
            if (fs::is_directory(candidate / "art", ec)) return candidate;
        }
    }
    return MOO_CONTENT_DIR;
}

}  // namespace

const fs::path& Paths::DataFolder() {
    fs::path& slot = DataSlot();
    if (slot.empty()) SetDataFolder(DefaultDataFolder());
    return slot;
}

void Paths::SetDataFolder(const fs::path& folder) {
    std::error_code ec;
    // True only when a folder was created, so one that already existed keeps its permissions.
    const bool made = fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("data folder {} cannot be used: {}", folder.string(),
                   fs::exists(folder) && !fs::is_directory(folder) ? "it is not a folder" : ec.message());
    } else if (made) {
        // The saves, the key and the log are the player's alone, whatever the umask.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    // Kept even after a failure, so DataFolder does not try again and log the error at each call.
    DataSlot() = folder;
}

const fs::path& Paths::ContentFolder() {
    fs::path& slot = ContentSlot();
    if (slot.empty()) slot = FindContentFolder();
    return slot;
}

void Paths::SetContentFolder(const fs::path& folder) { ContentSlot() = folder; }

}  // namespace moo
