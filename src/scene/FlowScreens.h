#pragma once
// The screens that carry a run from the menu to a level and back: the splash, the main menu with
// its counters, level bar and entries, the pause screen (resume or back to the menu), the won screen
// with its claim of the run's coins, the lost screen with its revive offers, and the end of an
// endless run. The play screen's HUD is built beside them.

namespace moo {

class Scene;
class GameManager;
class UIManager;

class FlowScreens {
public:
    static void Build(Scene& scene, GameManager& manager, UIManager& ui);
};

}  // namespace moo
