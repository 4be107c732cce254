#pragma once
// The named sorting layers, back to front. Renderers name their layer; an unknown name sorts as
// "Default" (and is logged once).

#include <string>
#include <string_view>
#include <vector>

namespace moo {

class SortingLayers {
public:
    /// Back to front; "Background", "Default", "Orbs", "Player", "Effects", "Foreground", "UI" unless set.
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> backToFront);
    /// The built-in list, as at start-up.
    static void ResetNames();
    /// Position of the layer in the list; that of "Default" (or 0) for an unknown name.
    static int IndexOf(std::string_view name);
    /// Changes whenever the list is set, so renderers know to look their index up again.
    static int Version();
};

}  // namespace moo
