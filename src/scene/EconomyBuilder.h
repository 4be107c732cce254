#pragma once
// The economy in the scene: the wallet's and the progression's curves and drop pool, the coin
// templates, the coin counter of the play screen, the balances of the menu, the bonus pool with its
// four bonus templates, and the end-of-level coins collector. Values come from content/economy.
//
// Scene set-up: ConfigureCollisions() after the layers are named; AddWallet and AddProgression
// among the game manager's children; Build(scene, manager, ui, tuning) once the UI hub exists.

#include "economy/EconomyTuning.h"
#include "platform/core/Template.h"

namespace moo {

class GameManager;
class Scene;
class SceneObject;
class UIManager;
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
    /// The counter, the balances, the bonus pool and the coins collector.
    static void Build(Scene& scene, GameManager& manager, UIManager& ui, const EconomyTuning& tuning);
};

}  // namespace moo
