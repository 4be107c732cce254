#pragma once
// The skins over the menu, seen with the camera's shop framing: cows, weapons and backgrounds on
// three tabs, with rarity frames, locked and unlocked states, the coming-soon label and the check
// mark of the picked one. Picking a weapon or a cow opens its ability card over this screen; a
// locked skin opens the locked-item card. The skins are a screen of their own, not a page of the
// shop, because the ability card does not open while the shop is open.

namespace moo {

class GameManager;
class SceneObject;
class UIManager;
class UIPanel;

class SkinsScreen {
public:
    /// The skins screen ("Skins"), the ability card ("Abilities") and the locked-item card
    /// ("Locked Item"), hidden; returns the skins screen.
    static UIPanel& Build(SceneObject& canvas, GameManager& manager, UIManager& ui);
};

}  // namespace moo
