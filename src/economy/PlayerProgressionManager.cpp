/*
 * Holds the live progression record and passes its changes on to achievement goals, event
 * listeners and the disk. Awake loads the record first, then derives multipliers and prices from
 * it and reports the stored counters, so listeners and goals start from saved values. The game
 * mode decides which level counter is current, and the lifetime counters stand still in Endless.
 * Saving the progression also saves the wallet, so callers need no separate wallet save.
 */
#include "economy/PlayerProgressionManager.h"

#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/UnlockSystem.h"
#include "economy/WalletManager.h"
#include "platform/storage/SaveTogether.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace moo {
namespace {

// Looked up at each use and possibly null, so callers test it first.
GameManager* Manager() { return GameManager::Instance(); }

/// Lifetime totals stop at the largest count instead of wrapping round.
std::int32_t SaturatingAdd(std::int32_t total, int value) {
    // The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483600 + 100
    // ends at 2147483647, and a negative sum ends at 0.
    const std::int64_t sum = static_cast<std::int64_t>(total) + value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

// Goals receive the running total, not the increment. Without an unlock system the report is
// dropped, and a later report of the total makes up for it.
void Achieved(EUnlockType goal, int value) {
    if (UnlockSystem* unlocks = UnlockSystem::Instance()) unlocks->UpdateAchievements(goal, value);
}

}  // namespace

void PlayerProgressionManager::Awake() {
    saveFile.emplace(saveFileName + ".json");
    saveFile->Load(playerProgression);
    // With false nothing is bought or saved; this replaces the initial multiplier of 1 and price
    // of 0 with values for the loaded levels.
    UpdateDamageMultiplier(false);
    UpdateRatioMultiplier(false);
    if (WalletManager* wallet = Game::Wallet()) wallet->OnGain.Add(this, &PlayerProgressionManager::AddGainedCoins);
    // Adding 0 leaves a stored total as it is and only reports it to its goal; the same holds for
    // the orbs below.
    AddGainedCoins("Free", 0);
    AddDestroyedOrb(0);
    if (const GameManager* manager = Manager()) manager->OnShownLevelChange.Invoke(CurrentLevel());
    UpdateLevelProgression();
    UpdateLostProgression();
    UpdatePlayedMatches();
}

void PlayerProgressionManager::UpdateLevelProgression() const {
    Achieved(EUnlockType::MatchesWon, playerProgression.MatchesWon());
    Achieved(EUnlockType::ReachLevel, CurrentLevel());
    Achieved(EUnlockType::ReachEndlessLevel, playerProgression.EndlessHighScore());
}

void PlayerProgressionManager::UpdateLostProgression() const {
    Achieved(EUnlockType::MatchesLosed, playerProgression.losedMatches);
}

void PlayerProgressionManager::UpdatePlayedMatches() const {
    // Won plus lost: at Normal level 5 with 3 losses, 4 wins and 3 losses make 5 + 3 - 1 = 7.
    Achieved(EUnlockType::MatchesPlayed, playerProgression.normalLevel + playerProgression.losedMatches - 1);
}

void PlayerProgressionManager::OnDestroy() {
    // Undoes the subscription made in Awake, so the wallet's event keeps no handler on a destroyed
    // object.
    if (WalletManager* wallet = Game::Wallet()) wallet->OnGain.Remove(this, &PlayerProgressionManager::AddGainedCoins);
}

void PlayerProgressionManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void PlayerProgressionManager::OnApplicationQuit() { Save(); }

void PlayerProgressionManager::Save() const {
    // The coins a level brought and the level it advanced, or an upgrade and its price, reach the disk as one.
    SaveTogether together;
    // The file object exists only from Awake on; before that, just the wallet is saved.
    if (saveFile) saveFile->Save(playerProgression);
    if (WalletManager* wallet = Game::Wallet()) wallet->Save();
}

const std::string& PlayerProgressionManager::SavePath() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return saveFile ? saveFile->Path() : none;
}

bool PlayerProgressionManager::IsEndless() const {
    const GameManager* manager = Manager();
    // Without a manager the mode counts as Normal.
    return manager && manager->GameMode() == GameManager::EGameMode::Endless;
}

int PlayerProgressionManager::CurrentLevel() const {
    return IsEndless() ? playerProgression.endlessLevel : playerProgression.normalLevel;
}

void PlayerProgressionManager::SetCurrentLevel(int level) {
    (IsEndless() ? playerProgression.endlessLevel : playerProgression.normalLevel) = level;
}

std::pair<int, bool> PlayerProgressionManager::CurrentHighScore() {
    bool newRecord = false;
    // A tie is no record. With a best of 7 and Endless level 8 the first call returns 8 and true,
    // and a second call 8 and false, because the best has already moved.
    if (playerProgression.endlessHighScore < playerProgression.endlessLevel) {
        playerProgression.endlessHighScore = playerProgression.endlessLevel;
        Save();
        newRecord = true;
    }
    return {playerProgression.endlessHighScore, newRecord};
}

void PlayerProgressionManager::NextLevel() {
    // The counter advances before the event, so OnWin carries the level to play next: winning
    // level 4 raises it with 5.
    SetCurrentLevel(CurrentLevel() + 1);
    OnWin.Invoke(CurrentLevel());
    if (IsEndless()) {
        Achieved(EUnlockType::ReachEndlessLevel, CurrentLevel());
    } else {
        UpdateLevelProgression();
        UpdatePlayedMatches();
    }
    if (GameManager* manager = Manager()) {
        manager->ReportScore(
            CurrentLevel(), IsEndless() ? GameManager::LeaderboardType::Endless : GameManager::LeaderboardType::Normal);
    }
    // Comes last, so that changes the handlers above made to the record or wallet are written too.
    Save();
}

void PlayerProgressionManager::ResetLevel() {
    // Changes only memory; the new run's level reaches the disk with the next save. Without a
    // manager the counter stays where it was.
    if (const GameManager* manager = Manager()) playerProgression.endlessLevel = manager->FirstEndlessLevel();
}

void PlayerProgressionManager::AddLosedMatch() {
    // Raised in both modes, while the loss is counted and saved only in Normal.
    OnLost.Invoke(CurrentLevel());
    if (IsEndless()) return;
    ++playerProgression.losedMatches;
    UpdateLostProgression();
    UpdatePlayedMatches();
    Save();
}

// Does not save by itself; the total is written with the next Save, such as the one after a won
// level.
void PlayerProgressionManager::AddGainedCoins(std::string_view /*currencyName*/, int value) {
    if (IsEndless()) return;
    playerProgression.totCollectedCoins = SaturatingAdd(playerProgression.totCollectedCoins, value);
    Achieved(EUnlockType::CoinsCollected, playerProgression.totCollectedCoins);
}

void PlayerProgressionManager::AddDestroyedOrb(int value) {
    if (IsEndless()) return;
    playerProgression.destroyedOrbs = SaturatingAdd(playerProgression.destroyedOrbs, value);
    Achieved(EUnlockType::OrbDestroyed, playerProgression.destroyedOrbs);
}

void PlayerProgressionManager::UpdateUpgrade(bool increment, std::int32_t& level, const Curve& multiplierCurve,
                                             const Curve& costCurve, float& multiplier, int& cost,
                                             const Event<int>& onLevel, const Event<float>& onUpdate, EUnlockType goal,
                                             const Event<int, int>& onChange) {
    // The level rises first because everything below is computed from it. Handlers of this event
    // still see the old multiplier and price. No payment is taken here.
    if (increment) onLevel.Invoke(++level);
    Achieved(goal, level);
    multiplier = multiplierCurve.Evaluate(static_cast<float>(level));
    // The price is read one level ahead and rounded down: after an upgrade from 3 to 4 the
    // multiplier comes from the curve at 4 and the price from 5, where 99.9 becomes 99.
    cost = static_cast<int>(std::floor(costCurve.Evaluate(static_cast<float>(level + 1))));
    onUpdate.Invoke(multiplier);
    onChange.Invoke(level, cost);
    if (increment) Save();
}

void PlayerProgressionManager::UpdateDamageMultiplier(bool increment) {
    UpdateUpgrade(increment, playerProgression.damageLevel, weaponProgression.damageMultiplierCurve,
                  weaponProgression.damageMultiplierCostCurve, damageMultiplier, damageMultiplierUpgradeCost,
                  OnDamageLevelUpdate, OnDamageUpdate, EUnlockType::DamageLevel, OnDamageUpgradeChange);
}

void PlayerProgressionManager::UpdateRatioMultiplier(bool increment) {
    UpdateUpgrade(increment, playerProgression.weaponRatioLevel, weaponProgression.weaponRatioCurve,
                  weaponProgression.weaponRatioCostCurve, ratioMultiplier, ratioMultiplierUpgradeCost,
                  OnRatioLevelUpdate, OnRatioUpdate, EUnlockType::BPSLevel, OnRatioUpgradeChange);
}

void PlayerProgressionManager::ForceDamageIncrement(int steps) {
    // Since the refresh runs with false, the level event is not raised, but the goal, multiplier
    // and price still follow the new level.
    playerProgression.damageLevel += steps;
    UpdateDamageMultiplier(false);
}

void PlayerProgressionManager::ForceNormalLevel(int level) {
    // Never below 1, so that the count of won matches, one less than the level, cannot turn
    // negative.
    playerProgression.normalLevel = std::max(1, level);
    UpdateLevelProgression();
    UpdatePlayedMatches();
    Save();
    if (const GameManager* manager = Manager()) manager->OnShownLevelChange.Invoke(CurrentLevel());
}

void PlayerProgressionManager::ForceBPSIncrement(int steps) {
    playerProgression.weaponRatioLevel += steps;
    UpdateRatioMultiplier(false);
}

}  // namespace moo
