/*
 * Holds the player's balances, extra lives and upgrade levels, and works out what a match pays.
 * Changes go through setters that write the wallet, raise the events and then save. Multipliers
 * and upgrade costs are not saved but computed again from the saved levels, which Refresh does on
 * loading. Coins picked up gather in a match total that the payout methods read without adding it
 * to the balance.
 */
#include "economy/WalletManager.h"

#include "core/GameManager.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/UnlockSystem.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <limits>

namespace moo {
namespace {

GameManager* Manager() { return GameManager::Instance(); }

}  // namespace

void WalletManager::Awake() {
    // A source set beforehand is kept; the one on the same object only fills the gap.
    if (!dropAudioSource) dropAudioSource = GetComponent<AudioSource>();
    autosave = true;
    saveFile.emplace("wtt.json");
    saveFile->Load(playerWallet);
    Refresh();
}

// Returns a reference, so the empty result is a static string that outlives the call.
const std::string& WalletManager::SavePath() const {
    static const std::string none;
    return saveFile ? saveFile->Path() : none;
}

void WalletManager::Save() const {
    if (saveFile) saveFile->Save(playerWallet);
}

// Switching it back on saves once, to catch up on the coin changes made meanwhile; switching on
// what is already on does nothing. Other saves still write the whole wallet, including the coins.
void WalletManager::AutoSaveOnCoinChange(bool enabled) {
    const bool resumed = enabled && !autosave;
    autosave = enabled;
    if (resumed) Save();
}

// A mobile system may end a paused app without a quit call, so the wallet is written here, even
// with autosave off.
void WalletManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void WalletManager::OnApplicationQuit() { Save(); }

// Passing false recomputes multipliers and costs from the current levels without raising or saving
// them. The match total goes back to 0, so a payout has to be read before this runs.
void WalletManager::Refresh() {
    UpgradeCoinMultiplier(false);
    UpgradeIdleMultiplier(false);
    OnFreeValueChange.Invoke(FreeCurrency());
    OnPremiumValueChange.Invoke(PremiumCurrency());
    dropPool.Randomize();
    matchExtraCollected = 0;
}

// A value below 0 is stored as the int32 maximum, 2147483647, so a caller must check that the
// balance covers a price before subtracting it. Going from 100 to 130 reports a gain of 30; a drop
// raises only onChange.
void WalletManager::SetBalance(std::int32_t& balance, int value, ECurrency currency, const Event<int>& onChange,
                               bool save) {
    const int old = balance;
    balance = value < 0 ? std::numeric_limits<std::int32_t>::max() : value;
    if (balance > old) OnGain.Invoke(ToString(currency), balance - old);
    onChange.Invoke(balance);
    if (save) Save();
}

void WalletManager::SetFreeCurrency(int value) {
    SetBalance(playerWallet.freeCurrency, value, ECurrency::Free, OnFreeValueChange, autosave);
}

void WalletManager::SetPremiumCurrency(int value) {
    SetBalance(playerWallet.premiumCurrency, value, ECurrency::Premium, OnPremiumValueChange, true);
}

void WalletManager::SetExtraLives(int value) {
    playerWallet.extraLives = value;
    OnExtraLivesChange.Invoke(value);
    Save();
}

// The count has no floor at 0, so this is to be called only while a life is left. From 2 it stores
// and returns 1.
int WalletManager::ConsumeExtraLife() {
    SetExtraLives(ExtraLives() - 1);
    return ExtraLives();
}

// Rounded to a whole number after the boss factor: a curve value of 1.5 with a factor of 3 gives
// 4.5 before rounding. Without a manager, level 1 and no boss are assumed.
int WalletManager::CurrenLevelCoinMultiplier() const {
    const GameManager* manager = Manager();
    const int level = manager ? manager->CurrentLevel() : 1;
    const bool boss =
        manager != nullptr && manager->GameMode() == GameManager::EGameMode::Normal && manager->IsBossLevel();
    const float byLevel = walletMultipliers.coinMultiplierLevelCurve.Evaluate(static_cast<float>(level));
    return Mathf::RoundToInt(byLevel * (boss ? walletMultipliers.bossLevelCoinMultiplier : 1.f));
}

// The level is raised first, so all that follows uses the new one. At level 3 the multiplier is
// read at 3 and the cost, rounded down, at 4, being the price of the next step. The price is not
// deducted here.
void WalletManager::UpgradeMultiplier(bool increment, std::int32_t& level, const Event<int>& onLevel, EUnlockType goal,
                                      const Curve& curve, const Curve& costCurve, float& multiplier, int& cost,
                                      const Event<int, int>& onChange) {
    if (increment) onLevel.Invoke(++level);
    if (UnlockSystem* unlocks = UnlockSystem::Instance()) unlocks->UpdateAchievements(goal, level);
    multiplier = curve.Evaluate(static_cast<float>(level));
    cost = static_cast<int>(std::floor(costCurve.Evaluate(static_cast<float>(level + 1))));
    onChange.Invoke(level, cost);
    if (increment) Save();
}

void WalletManager::UpgradeCoinMultiplier(bool increment) {
    UpgradeMultiplier(increment, playerWallet.currentCoinMultiplierLevel, OnCoinMultiplierLevelUpdate,
                      EUnlockType::CoinLevel, walletMultipliers.coinMultiplierCurve,
                      walletMultipliers.coinMultiplierCostCurve, coinMultiplier, coinMultiplierUpgradeCost,
                      OnCoinUpgradeChange);
}

void WalletManager::UpgradeIdleMultiplier(bool increment) {
    UpgradeMultiplier(increment, playerWallet.currentIdleMultiplierLevel, OnIdleMultiplierLevelUpdate,
                      EUnlockType::IdleLevel, walletMultipliers.idleMultiplierCurve,
                      walletMultipliers.idleMultiplierCostCurve, idleMultiplier, idleMultiplerUpgradeCost,
                      OnIdleUpgradeChange);
}

void WalletManager::CollectedCoin(int value) {
    AddExtraCoin(value);
    OnCoinCollected.Invoke();
}

// Each call rounds up on its own: with a multiplier of 1.25, three coins of value 1 add 2 each, 6
// in all, where rounding the sum would give 4.
void WalletManager::AddExtraCoin(int value) {
    matchExtraCollected += static_cast<int>(std::ceil(coinMultiplier * static_cast<float>(value)));
}

int WalletManager::GetExtraCoinsCollected() const {
    const GameManager* manager = Manager();
    const double twice = doubleIncrease ? 2.0 : 1.0;
    // Outside endless mode the match total counts: 40 collected at a level multiplier of 3 pay
    // 120, or 240 doubled.
    if (manager == nullptr || manager->GameMode() != GameManager::EGameMode::Endless)
        return static_cast<int>(matchExtraCollected * static_cast<double>(CurrenLevelCoinMultiplier()) * twice);
    // Endless mode ignores the collected total and pays by levels passed. From first level 50 to
    // level 60 with a multiplier of 1.5, 20.5 * 10 * 1.5 is 307.5, rounded up to 308 and then
    // doubled to 616.
    const double first = manager->FirstEndlessLevel();
    const double level = manager->CurrentLevel();
    return static_cast<int>(std::ceil(coinMultiplier * ((first * 0.01 + 20.0) * (level - first))) * twice);
}

int WalletManager::GetExtraGemsCollected() const {
    const GameManager* manager = Manager();
    if (manager == nullptr || manager->GameMode() != GameManager::EGameMode::Endless) return 0;
    // Gems do not use the coin multiplier. From 50 to 53, 3.5 * 3 is 10.5, rounded up to 11, or 22
    // doubled.
    const double first = manager->FirstEndlessLevel();
    const double level = manager->CurrentLevel();
    return static_cast<int>(std::ceil((first * 0.01 + 3.0) * (level - first)) * (doubleIncrease ? 2.0 : 1.0));
}

// The whole part gives certain drops and the rest a chance: 2.3 drops two and a third with a
// chance of 0.3, so the average equals the ability value.
void WalletManager::DropFor(float abilityValue, Vector3 position, Vector3 counterPosition) {
    float w = abilityValue;
    while (w > 1.f) {
        dropPool.Drop(position, counterPosition);
        w -= 1.f;
    }
    if (w > Random::Value()) dropPool.Drop(position, counterPosition);
}

// One coin always drops, and the sound plays once however many follow. Weapon and cow roll
// separately: with 0.5 each, one to three coins fall.
void WalletManager::DropCoins(Vector3 position) {
    const Vector3 counter = coinCounterPosition;
    dropPool.Drop(position, counter);
    if (AudioSource* sound = dropAudioSource.Get()) sound->Play();
    const GameManager* manager = Manager();
    if (manager == nullptr) return;
    if (const WeaponAbilitiesComponent* weapon = manager->CurrentWeaponData().abilities)
        DropFor(weapon->WACoins(), position, counter);
    if (const CowAbilitiesComponent* cow = manager->CurrentCowData().abilities)
        DropFor(cow->CACoins(), position, counter);
}

}  // namespace moo
