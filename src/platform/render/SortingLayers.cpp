/*
 * Keeps one program-wide list of layer names and turns a name into its position there; setting or
 * resetting the list raises a counter that callers can compare to notice that positions they hold
 * are stale.
 */
#include "platform/render/SortingLayers.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <set>

namespace moo {

namespace {

std::vector<std::string> BuiltInNames() {
    return {"Background", "Default", "Orbs", "Player", "Effects", "Foreground", "UI"};
}

// Built on first use, so it is ready even for code that runs during static initialisation
// elsewhere.
std::vector<std::string>& List() {
    static std::vector<std::string> names = BuiltInNames();
    return names;
}
int version = 0;

}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return List(); }

void SortingLayers::SetNames(std::vector<std::string> backToFront) {
    List() = std::move(backToFront);
    ++version;
}

void SortingLayers::ResetNames() { SetNames(BuiltInNames()); }

int SortingLayers::Version() { return version; }

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = List();
    if (auto it = std::find(names.begin(), names.end(), name); it != names.end())
        return static_cast<int>(it - names.begin());
    static std::set<std::string, std::less<>> reported;
    if (reported.emplace(name).second)
        Log::Warning("Sorting layer '{}' does not exist; drawing it on \"Default\"", name);
    // With the built-in names this gives 1; a custom list without "Default" gives 0, the backmost
    // layer.
    auto fallback = std::find(names.begin(), names.end(), "Default");
    return fallback == names.end() ? 0 : static_cast<int>(fallback - names.begin());
}

}  // namespace moo
