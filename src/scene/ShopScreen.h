#pragma once
// The shop over the menu, seen with the camera's shop framing: the upgrades (damage, fire rate,
// coin and idle multipliers with their prices, and the boosts), then the cows, weapons and
// backgrounds to pick from.

namespace moo {

class GameManager;
class SceneObject;
class UIManager;
class UIPanel;

class ShopScreen {
public:
    /// The shop, hidden; it is named "ShopPanel" so that other panels can tell it is open.
    static UIPanel& Build(SceneObject& canvas, GameManager& manager, UIManager& ui);
};

}  // namespace moo
