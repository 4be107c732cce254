#pragma once
// Coins, gems and hearts; the coin and idle multipliers with their prices; the tally of extra coins
// of the level being played; and the coin bursts of dying orbs. Loads "wtt.json" when created and
// saves it on every gem or heart change, on coin changes while autosave is on, and after a bought
// multiplier.

#include "bonuses/DropPool.h"
#include "economy/ECurrency.h"
#include "economy/EUnlockType.h"
#include "economy/PlayerWallet.h"
#include "economy/SaveFile.h"
#include "economy/WalletMultipliers.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Required.h"

#include <optional>
#include <string_view>

namespace moo {

class AudioSource;

class WalletManager : public Component {
public:
    // Scene configuration.
    WalletMultipliers walletMultipliers;
    DropPool dropPool;
    /// Plays when coins drop; the wallet's own audio source when left empty.
    Required<AudioSource> dropAudioSource{this, "dropAudioSource"};

    Event<int> OnFreeValueChange;
    Event<int> OnPremiumValueChange;
    Event<int> OnExtraLivesChange;
    /// A balance grew: the currency's name and the amount gained.
    Event<std::string_view, int> OnGain;
    Event<int> OnIdleMultiplierLevelUpdate;
    Event<int> OnCoinMultiplierLevelUpdate;
    /// The coin and idle upgrades at every change: the level and the price of the next one.
    Event<int, int> OnCoinUpgradeChange;
    Event<int, int> OnIdleUpgradeChange;
    /// A coin was picked up in play, and a flying coin reached the counter (the counter pops and bounces).
    Event<> OnCoinCollected;
    Event<> OnCoinArrived;
    /// Where on the play field collected coins fly to; the coin counter sets it.
    Vector3 coinCounterPosition;

    /// Before creation: the record a first start begins with. After it: replaces the live record.
    void SetPlayerWallet(const PlayerWallet& record) { playerWallet = record; }
    const PlayerWallet& Record() const { return playerWallet; }
    const std::string& SavePath() const;

    int FreeCurrency() const { return playerWallet.freeCurrency; }
    /// A negative value (an addition that overflowed) is stored as the largest balance.
    void SetFreeCurrency(int value);
    int PremiumCurrency() const { return playerWallet.premiumCurrency; }
    void SetPremiumCurrency(int value);
    int ExtraLives() const { return playerWallet.extraLives; }
    /// Stored as given, even below zero; always saved.
    void SetExtraLives(int value);
    float CoinMultiplier() const { return coinMultiplier; }
    float IdleMultiplier() const { return idleMultiplier; }
    int CoinMultiplierUpgradeCost() const { return coinMultiplierUpgradeCost; }
    int IdleMultiplerUpgradeCost() const { return idleMultiplerUpgradeCost; }
    int CurrentCoinLevel() const { return playerWallet.currentCoinMultiplierLevel; }
    int CurrentIdleLevel() const { return playerWallet.currentIdleMultiplierLevel; }
    /// The end-of-level coin multiplier at the current level.
    int CurrenLevelCoinMultiplier() const;
    bool DoubleIncrease() const { return doubleIncrease; }
    void SetDoubleIncrease(bool value) { doubleIncrease = value; }
    int MatchExtraCollected() const { return matchExtraCollected; }

    /// Multipliers and prices again, the balance events, a new order of drop patterns, a new tally.
    void Refresh();
    void Save() const;
    /// Whether every coin change saves at once (off during play). Switching it back on saves the
    /// coins gathered meanwhile, so that a quit from the menu loses none.
    void AutoSaveOnCoinChange(bool enabled);
    bool AutoSave() const { return autosave; }

    /// A coin picked up: it counts toward the level's tally.
    void CollectedCoin(int value);
    /// Adds the value times the coin multiplier, rounded up, to the level's tally.
    void AddExtraCoin(int value);
    void AddHearts(int amount) { SetExtraLives(ExtraLives() + amount); }
    void AddPremium(int amount) { SetPremiumCurrency(PremiumCurrency() + amount); }
    /// The end-of-level extra reward.
    int GetExtraCoinsCollected() const;
    int GetExtraGemsCollected() const;
    /// A dying orb's coin bursts: one, and more for the weapon's and the cow's coin abilities.
    void DropCoins(Vector3 position);
    bool HasExtraLives() const { return playerWallet.extraLives > 0; }
    /// One life less; returns the new count.
    int ConsumeExtraLife();
    void UpgradeCoinMultiplier(bool increment);
    void UpgradeIdleMultiplier(bool increment);

    /// Adds the listener and calls it at once with the balance.
    template <class T>
    void RegisterToFreeChange(T* target, void (T::*func)(int)) {
        Register(OnFreeValueChange, FreeCurrency(), target, func);
    }
    template <class T>
    void UnregisterToFreeChange(T* target, void (T::*func)(int)) {
        OnFreeValueChange.Remove(target, func);
    }
    template <class T>
    void RegisterToPremiumChange(T* target, void (T::*func)(int)) {
        Register(OnPremiumValueChange, PremiumCurrency(), target, func);
    }
    template <class T>
    void UnregisterToPremiumChange(T* target, void (T::*func)(int)) {
        OnPremiumValueChange.Remove(target, func);
    }
    template <class T>
    void RegisterToExtraLivesChange(T* target, void (T::*func)(int)) {
        Register(OnExtraLivesChange, ExtraLives(), target, func);
    }
    template <class T>
    void UnregisterToExtraLivesChange(T* target, void (T::*func)(int)) {
        OnExtraLivesChange.Remove(target, func);
    }

protected:
    void Awake() override;
    /// What play has gathered since the last save is saved when the game is left.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    template <class T>
    static void Register(Event<int>& event, int current, T* target, void (T::*func)(int)) {
        event.Add(target, func);
        if (target != nullptr && func != nullptr) (target->*func)(current);
    }
    void SetBalance(std::int32_t& balance, int value, ECurrency currency, const Event<int>& onChange, bool save);
    void UpgradeMultiplier(bool increment, std::int32_t& level, const Event<int>& onLevel, EUnlockType goal,
                           const Curve& curve, const Curve& costCurve, float& multiplier, int& cost,
                           const Event<int, int>& onChange);
    /// One drop, then one more per whole unit of the ability value and one by its fraction.
    void DropFor(float abilityValue, Vector3 position, Vector3 counterPosition);

    PlayerWallet playerWallet;
    std::optional<SaveFile<PlayerWallet>> saveFile;
    float coinMultiplier = 1.f;
    int coinMultiplierUpgradeCost = 0;
    float idleMultiplier = 1.f;
    int idleMultiplerUpgradeCost = 0;
    bool autosave = true;
    int matchExtraCollected = 0;
    bool doubleIncrease = false;
};

}  // namespace moo
