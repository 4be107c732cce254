#pragma once
// The economy in the scene: the wallet's and the progression's curves and drop pool, the coin
// templates, the coin counter of the play screen, the balances of the menu, the bonus pool with its
// four bonus templates, the end-of-level coins collector, and the unlock system's list tied to the
// skin buttons. Values come from content/economy.
//
// Scene set-up: ConfigureCollisions() after the layers are named; AddWallet and AddProgression
// among the game manager's children; Build(scene, manager, ui, tuning) once the UI hub and the skin
// buttons exist, before the unlock system wakes.

#include "economy/EconomyTuning.h"
#include "platform/core/Template.h"

#include <vector>

namespace moo {

class GameManager;
class Scene;
class SceneObject;
class SkinManager;
class UIManager;
class UnlockSystem;
class WalletManager;

class EconomyBuilder {
public:
    /// Pickups fall through each other; they land on the floor and touch the cow.
    static void ConfigureCollisions();
    /// The wallet with its curves, drop pool and drop sound, as a child "Wallet"; returns the child.
    static SceneObject* AddWallet(SceneObject& managerObject, const EconomyTuning& tuning);
    /// The progression manager with its curves, as a child "Progression"; returns the child.
    static SceneObject* AddProgression(SceneObject& managerObject, const EconomyTuning& tuning);
    static void ConfigureWallet(WalletManager& wallet, const EconomyTuning& tuning);
    static Template CoinTemplate(const CoinKindTuning& kind, const CoinsTuning& coins);
    static Template BonusTemplate(const BonusTuning& bonus);
    /// The unlock list from its tuning, each entry tied to the skin button it names.
    static void ConfigureUnlocks(UnlockSystem& unlocks, Scene& scene, const SkinManager* skins,
                                 const std::vector<UnlockableTuning>& tuning);
    /// The chest, the bonus pool, the coins collector and the unlocks.
    static void Build(Scene& scene, GameManager& manager, UIManager& ui, const EconomyTuning& tuning);
};

}  // namespace moo
