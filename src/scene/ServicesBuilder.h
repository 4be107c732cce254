#pragma once
// The analytics' wiring: the game manager starts them at its creation and reports each start of the
// game services; the chest's payouts, the unlocks and the chosen backgrounds are reported as they
// happen. Wired before the game manager wakes.

namespace moo {

class Scene;
class GameManager;
class SkinManager;
class UnlockSystem;

class ServicesBuilder {
public:
    static void Build(Scene& scene, GameManager& manager, SkinManager& skins, UnlockSystem& unlocks);
};

}  // namespace moo
