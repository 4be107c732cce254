#pragma once
// The player's long-term progress: Normal and Endless levels, the damage and fire-rate upgrades with
// their multipliers and prices, and the lifetime counters. Loads "pgs.json" when created and saves it
// after every won level, a Normal loss, a bought upgrade and a new Endless best.

#include "economy/EUnlockType.h"
#include "economy/PlayerProgression.h"
#include "economy/SaveFile.h"
#include "economy/WeaponProgressonCurves.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace moo {

class PlayerProgressionManager : public Component {
public:
    // Scene configuration.
    WeaponProgressonCurves weaponProgression;
    /// The save file's name without extension.
    std::string saveFileName = "pgs";

    Event<int> OnWin;
    Event<int> OnLost;
    Event<int> OnDamageLevelUpdate;
    Event<int> OnRatioLevelUpdate;
    /// The damage and fire-rate upgrades at every change: the level and the price of the next one.
    Event<int, int> OnDamageUpgradeChange;
    Event<int, int> OnRatioUpgradeChange;

    const PlayerProgression& ProgressionData() const { return playerProgression; }
    /// Before creation: the record a first start begins with. After it: replaces the live record.
    void SetProgressionData(const PlayerProgression& data) { playerProgression = data; }
    /// The level counter of the current game mode.
    int CurrentLevel() const;
    void SetCurrentLevel(int level);
    int NormalLevel() const { return playerProgression.normalLevel; }
    /// The best Endless level, and whether it was just set (which saves it).
    std::pair<int, bool> CurrentHighScore();
    /// Built when the manager is created: data folder + "/" + saveFileName + ".json".
    const std::string& SavePath() const;

    void NextLevel();
    /// Starts an Endless run at the first Endless level.
    void ResetLevel();
    void AddLosedMatch();
    /// The wallet's gain event: every gain in Normal mode counts, gems too.
    void AddGainedCoins(std::string_view currencyName, int value);
    void AddDestroyedOrb(int value);

    /// A bought damage level with increment true; a refresh of multiplier and price with false.
    void UpdateDamageMultiplier(bool increment);
    void UpdateRatioMultiplier(bool increment);
    /// For tools: levels added without a save.
    void ForceDamageIncrement(int steps);
    void ForceBPSIncrement(int steps);
    /// For tools: the Normal level as if every level before it had been won; saved.
    void ForceNormalLevel(int level);
    void Save() const;

    float DamageMultiplier() const { return damageMultiplier; }
    float RatioMultiplier() const { return ratioMultiplier; }
    /// Prices of the next level; 0 or less means the upgrade is exhausted.
    int DamageMultiplierUpgradeCost() const { return damageMultiplierUpgradeCost; }
    int RatioMultiplierUpgradeCost() const { return ratioMultiplierUpgradeCost; }

    /// Raised with the new multiplier when an upgrade changes it.
    Event<float> OnDamageUpdate;
    Event<float> OnRatioUpdate;
    /// Adds the handler when asked, and calls it at once with the current value when asked.
    template <class T>
    void RegisterOnDamageUpdate(T* target, void (T::*func)(float), bool addAction, bool invokeAction) {
        Register(OnDamageUpdate, damageMultiplier, target, func, addAction, invokeAction);
    }
    template <class T>
    void UnregisterOnDamageUpdate(T* target, void (T::*func)(float)) {
        OnDamageUpdate.Remove(target, func);
    }
    template <class T>
    void RegisterOnRatioUpdate(T* target, void (T::*func)(float), bool addAction, bool invokeAction) {
        Register(OnRatioUpdate, ratioMultiplier, target, func, addAction, invokeAction);
    }
    template <class T>
    void UnregisterOnRatioUpdate(T* target, void (T::*func)(float)) {
        OnRatioUpdate.Remove(target, func);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    /// Saved again when the game is left, so that the kept previous version matches the file and a
    /// damaged file loses nothing.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool IsEndless() const;
    template <class T>
    static void Register(Event<float>& event, float current, T* target, void (T::*func)(float), bool addAction,
                         bool invokeAction) {
        if (addAction) event.Add(target, func);
        if (target != nullptr && func != nullptr && invokeAction) (target->*func)(current);
    }

    void UpdateUpgrade(bool increment, std::int32_t& level, const Curve& multiplierCurve, const Curve& costCurve,
                       float& multiplier, int& cost, const Event<int>& onLevel, const Event<float>& onUpdate,
                       EUnlockType goal, const Event<int, int>& onChange);
    /// The goals of won levels, lost levels and played levels, fed with the counters.
    void UpdateLevelProgression() const;
    void UpdateLostProgression() const;
    void UpdatePlayedMatches() const;

    PlayerProgression playerProgression;
    std::optional<SaveFile<PlayerProgression>> saveFile;
    float damageMultiplier = 1.f;
    float ratioMultiplier = 1.f;
    int damageMultiplierUpgradeCost = 0;
    int ratioMultiplierUpgradeCost = 0;
};

}  // namespace moo
