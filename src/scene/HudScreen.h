#pragma once
// The play screen's interface: the pause control, the level bar (the boss's health on boss levels),
// the streak notice, the coin counter that pops up, the notice of a reached goal, and the
// full-screen fade at endless stage boundaries. It keeps to a strip above the saucer's path.

namespace moo {

class SceneObject;
class GameManager;
class UIManager;

class HudScreen {
public:
    static void Build(SceneObject& canvas, GameManager& manager, UIManager& ui);
    /// The coin counter of every screen, on its own canvas over the panels.
    static void BuildCoinCounter(SceneObject& canvas, UIManager& ui);
    /// The notice of a reached goal, over every screen; it goes by itself.
    static void BuildAchievementPopup(SceneObject& canvas, UIManager& ui);
    static void BuildFade(SceneObject& canvas, UIManager& ui);
};

}  // namespace moo
