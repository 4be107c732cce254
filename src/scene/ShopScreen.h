#pragma once
// The shop over the menu, seen with the camera's shop framing: the upgrades (damage, fire rate,
// coin and idle multipliers with their prices) and the boosts. Skins have a screen of their own.

namespace moo {

class GameManager;
struct ShopTuning;
class SceneObject;
class UIManager;
class UIPanel;

class ShopScreen {
public:
    /// The shop, hidden; it is named "ShopPanel" so that other panels can tell it is open.
    static UIPanel& Build(SceneObject& canvas, GameManager& manager, UIManager& ui, const ShopTuning& tuning);
};

}  // namespace moo
