#pragma once
// Game events reported to the two analytics services. The first keeps its events as JSON lines in
// "analytics.jsonl" in the data folder; nothing leaves the machine.

#include <string_view>

namespace moo {

class Analytics {
public:
    static void ActivateAnalytics();
    static void OnShowLeaderboard();
    static bool Active();
    /// Inactive again, as at start-up.
    static void Reset();
    /// The player chose another background.
    static void ChangeBackground(std::string_view backgroundName);
    /// The player came back to play; type is "byAds", "byHearts" or "byPremium".
    static void Revive(std::string_view type);
    /// A video doubled the rewards of the run that just ended.
    static void DoubledExtraRewards();
    /// A locked item was unlocked: the name of its skin button.
    static void UnlockItem(std::string_view itemName);
};

}  // namespace moo
