/*
 * Turns game events into named events with parameters for the analytics service. ActivateAnalytics
 * raises a shared flag and subscribes handlers to the managers and price buttons; those handlers,
 * and direct callers, pass through Report, which drops everything while the flag is down. The flag
 * does not depend on the service's dependency check, whose result only decides Ready. A match's
 * length comes from the start time kept by OnStartGame, so that call has to precede the end of the
 * match.
 */
#include "services/Analytics.h"

#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "services/SessionService.h"
#include "ui/UIInteractableBuyButton.h"

#include <fmt/format.h>

#include <string>

namespace moo {
namespace {

using Parameter = AnalyticsService::Parameter;

struct State {
    bool active = false;
    double startGameTime = -1.0;
    /// The first service's application object, once its check has succeeded.
    const AnalyticsService::App* app = nullptr;
};

State& S() {
    static State state;
    return state;
}

void Report(std::string_view name, const std::vector<Parameter>& parameters = {}) {
    if (S().active) AnalyticsService::Instance().LogEvent(name, parameters);
}

std::string_view ModeName(GameManager::EGameMode mode) {
    return mode == GameManager::EGameMode::Endless ? "Endless" : "Normal";
}

// Searches again from the start after each removal, so a match formed by joining the two sides
// goes too.
std::string WithoutText(std::string_view name, std::string_view text) {
    std::string out(name);
    for (auto at = out.find(text); at != std::string::npos; at = out.find(text)) out.erase(at, text.size());
    return out;
}

void FollowManagers(GameManager& manager) {
    for (UIInteractableBuyButton* button : manager.GetScene().FindObjectsOfType<UIInteractableBuyButton>(true))
        button->OnBuy.Add([](std::string_view currency, int price, std::string_view type, std::string_view name) {
            Analytics::VirtualCurrencyPurchase(currency, price, type, name);
        });
    // A missing wallet or progression is skipped and the other subscriptions are still made.
    if (WalletManager* wallet = manager.GetWalletManager()) {
        // A gain of 50 in currency "gem" sends the earn event with value 50, then "earned_item"
        // named "EarnEarngem".
        wallet->OnGain.Add([](std::string_view currency, int amount) {
            Analytics::VirtualCurrencyPurchase(currency, amount, "Earn", "Earn" + std::string(currency), true);
        });
        wallet->OnCoinMultiplierLevelUpdate.Add(&Analytics::OnCoinLevelUpdate);
        wallet->OnIdleMultiplierLevelUpdate.Add(&Analytics::OnIdleLevelUpdate);
    }
    // The new mode is ignored: any change restarts the match clock.
    manager.OnChangeGameMode.Add([](GameManager::EGameMode) { Analytics::OnStartGame(); });
    if (PlayerProgressionManager* progression = manager.PlayerProgression()) {
        progression->OnWin.Add(&Analytics::OnMatchWon);
        progression->OnLost.Add(&Analytics::OnMatchLost);
        progression->OnDamageLevelUpdate.Add(&Analytics::OnDamageLevelUpdate);
        progression->OnRatioLevelUpdate.Add(&Analytics::OnRatioLevelUpdate);
    }
}

}  // namespace

void Analytics::ActivateAnalytics(GameManager& manager) {
    State& s = S();
    s.active = true;
    // Cleared before the check begins: a callback that ran at once would otherwise have its result
    // wiped.
    s.app = nullptr;
    manager.GetScene().CreateObject("Analytics Sessions")->AddComponent<SessionService>();
    AnalyticsService::Instance().CheckAndFixDependenciesAsync([](AnalyticsService::EDependencyStatus status) {
        // On failure app stays null and Ready false, yet Report keeps sending, because active is
        // already set.
        if (status != AnalyticsService::EDependencyStatus::Available) {
            Log::Error("analytics cannot start: {}", AnalyticsService::ToString(status));
            return;
        }
        S().app = AnalyticsService::Instance().DefaultInstance();
    });
    FollowManagers(manager);
}

bool Analytics::Active() { return S().active; }
void Analytics::Reset() { S() = State{}; }
double Analytics::StartGameTime() { return S().startGameTime; }
bool Analytics::Ready() { return S().app != nullptr; }

void Analytics::VirtualCurrencyPurchase(std::string_view currencyName, int value, std::string_view itemType,
                                        std::string_view itemName, bool earned) {
    Report(earned ? AnalyticsService::EventEarnVirtualCurrency : AnalyticsService::EventSpendVirtualCurrency,
           {{std::string(AnalyticsService::ParameterVirtualCurrencyName), std::string(currencyName)},
            {std::string(AnalyticsService::ParameterValue), std::int64_t{value}}});
    // Follows both spending and earning, so this event alone does not tell them apart.
    Report("earned_item",
           {{std::string(AnalyticsService::ParameterItemName), std::string(itemType) + std::string(itemName)}});
}

// Scaled time stands still while the game is frozen, so a pause does not lengthen the match.
void Analytics::OnStartGame() { S().startGameTime = Time::ScaledTime(); }

void Analytics::OnMatchWon(int level) {
    const GameManager* manager = GameManager::Instance();
    // Endless levels are won by the dozen in one run; only the run's end counts.
    if (manager != nullptr && manager->GameMode() == GameManager::EGameMode::Endless) return;
    // Without a manager the win also lands here and counts as Normal.
    OnEndGame("match_won", level, ModeName(GameManager::EGameMode::Normal));
}

void Analytics::OnMatchLost(int level) {
    const GameManager* manager = GameManager::Instance();
    // Unlike a win, a loss is reported in both modes, as it ends an endless run.
    OnEndGame("match_lost", level, ModeName(manager ? manager->GameMode() : GameManager::EGameMode::Normal));
}

void Analytics::OnEndGame(std::string_view matchResult, int level, std::string_view mode) {
    const GameManager* manager = GameManager::Instance();
    // Without a manager the skin and weapon go out as empty text; the event is still sent.
    const std::string skin = manager ? manager->CurrentCowData().ToString() : "";
    const std::string weapon = manager ? manager->CurrentWeaponData().ToString() : "";
    // The time is whole seconds as text: a start at 12.0 and an end at 75.4 give "63".
    Report("match_played", {{"match_result", std::string(matchResult)},
                            {"level", std::int64_t{level}},
                            {"mode", std::string(mode)},
                            {"time", fmt::format("{:.0f}", Time::ScaledTime() - S().startGameTime)},
                            {"skin", skin},
                            {"weapon", weapon}});
}

void Analytics::OnShowLeaderboard() { Report("onShowLeaderboard"); }
// This and the next three are handed to the events as function pointers in FollowManagers, so a
// changed signature has to fit there.
void Analytics::OnDamageLevelUpdate(int level) { Report("onDamageUpdate", {{"level", std::int64_t{level}}}); }
void Analytics::OnRatioLevelUpdate(int level) { Report("onRatioUpdate", {{"level", std::int64_t{level}}}); }
void Analytics::OnCoinLevelUpdate(int level) { Report("onCoinUpdate", {{"level", std::int64_t{level}}}); }
void Analytics::OnIdleLevelUpdate(int level) { Report("onIdleUpdate", {{"level", std::int64_t{level}}}); }

void Analytics::OnUpgradeComponent(std::string_view componentName, std::string_view componentType, int level) {
    Report("onUpgradeComponent", {{"componentName", std::string(componentName)},
                                  {"componentType", std::string(componentType)},
                                  {"level", std::int64_t{level}}});
}

void Analytics::OpenChest(int value, bool doubled) {
    // The value is sent as given, not multiplied here; the flag travels as the text "True" or
    // "False".
    Report("onOpenChest", {{"value", std::int64_t{value}}, {"doubled", std::string(doubled ? "True" : "False")}});
}

void Analytics::DoubledExtraRewards() { Report("doubledExtraRewards"); }
void Analytics::Revive(std::string_view type) { Report("onRevive", {{"type", std::string(type)}}); }

void Analytics::UnlockItem(std::string_view itemName) {
    // "Cow_Buttons" is sent as "Cow"; a name without that text goes unchanged.
    Report("unlockItem", {{"itemName", WithoutText(itemName, "_Buttons")}});
}

void Analytics::ChangeBackground(std::string_view backgroundName) {
    Report("changeBackground", {{"backgroundName", std::string(backgroundName)}});
}

}  // namespace moo
