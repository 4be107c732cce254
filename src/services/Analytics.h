#pragma once
// Game events reported to the first analytics service (AnalyticsService: JSON lines in the data
// folder, nothing leaves the machine); the second (SessionService) is only started. Most events come
// from the subscriptions ActivateAnalytics makes to the wallet, the progression, the game manager and
// the price buttons; the scene wires the model's other moments (a chest paid, an item unlocked, a
// background chosen, the game services started) to the calls below, and the interface calls the rest.
// Analytics run whether or not the player has agreed to personalised ads.

#include <cstdint>
#include <string_view>

namespace moo {

class GameManager;

class Analytics {
public:
    /// Starts both services and subscribes to the events of the game manager and its managers, and of
    /// every price button there is now; the manager has found its references.
    static void ActivateAnalytics(GameManager& manager);
    static bool Active();
    /// Inactive again, as at start-up.
    static void Reset();

    /// A purchase (the spend event, with the price) or a gain (the earn event, with the amount), then
    /// "earned_item" with the item's type and name joined.
    static void VirtualCurrencyPurchase(std::string_view currencyName, int value, std::string_view itemType,
                                        std::string_view itemName, bool earned = false);
    /// A run begins (or the menu comes back): the match time counts from here.
    static void OnStartGame();
    static void OnMatchWon(int level);
    static void OnMatchLost(int level);
    static void OnEndGame(std::string_view matchResult, int level, std::string_view mode);
    static void OnShowLeaderboard();
    static void OnDamageLevelUpdate(int level);
    static void OnRatioLevelUpdate(int level);
    static void OnCoinLevelUpdate(int level);
    static void OnIdleLevelUpdate(int level);
    /// A skin's level was bought; type is "Ability" or "Damage".
    static void OnUpgradeComponent(std::string_view componentName, std::string_view componentType, int level);
    /// The chest paid out `value` gems; doubled when its multiplier was not 1.
    static void OpenChest(int value, bool doubled);
    /// A video doubled the rewards of the run that just ended.
    static void DoubledExtraRewards();
    /// The player came back to play; type is "byAds", "byHearts" or "byPremium".
    static void Revive(std::string_view type);
    /// A locked item was unlocked: the name of its skin button, without "_Buttons".
    static void UnlockItem(std::string_view itemName);
    /// The player chose another background: its asset's name.
    static void ChangeBackground(std::string_view backgroundName);

    /// Game seconds when the current run began; -1 before the first.
    static double StartGameTime();
    /// Whether the first service's check succeeded and its application object is kept.
    static bool Ready();
};

}  // namespace moo
