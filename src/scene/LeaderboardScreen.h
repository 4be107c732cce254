#pragma once
// The leaderboard screen, opened over the menu: a card per mode with the best scores kept and the
// player's own best.

namespace moo {

class SceneObject;
class UILeaderboardPanel;

class LeaderboardScreen {
public:
    /// The screen, under its own holder on the canvas.
    static UILeaderboardPanel& Build(SceneObject& canvas);
};

}  // namespace moo
