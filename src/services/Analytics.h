#pragma once
// Game events reported to the two analytics services.

namespace moo {

class Analytics {
public:
    static void ActivateAnalytics();
    static void OnShowLeaderboard();
    static bool Active();
};

}  // namespace moo
