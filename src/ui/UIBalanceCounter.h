#pragma once
// A plain counter of one wallet balance (coins, gems or hearts): the first text below it shows the
// amount in compact notation, kept up to date by the wallet's change event.

#include "platform/core/Component.h"

namespace moo {

class UIText;
class WalletManager;

class UIBalanceCounter : public Component {
public:
    enum class EBalance { Coins, Gems, Hearts };

    void UpdateUI(int value);
    const UIText* CounterField() const { return counterField; }

protected:
    explicit UIBalanceCounter(EBalance shown) : balance(shown) {}
    void Subscribe();
    void OnDestroy() override;

private:
    const EBalance balance;
    UIText* counterField = nullptr;
    bool subscribed = false;
};

/// The coin counter of the shop and the other panels.
class UICoinCounterShop : public UIBalanceCounter {
public:
    UICoinCounterShop() : UIBalanceCounter(EBalance::Coins) {}

protected:
    void Awake() override { Subscribe(); }
};

class UIPremiumCounter : public UIBalanceCounter {
public:
    UIPremiumCounter() : UIBalanceCounter(EBalance::Gems) {}

protected:
    void Awake() override { Subscribe(); }
};

/// The hearts (extra lives); it subscribes when it first runs.
class UIExtraLivesCounter : public UIBalanceCounter {
public:
    UIExtraLivesCounter() : UIBalanceCounter(EBalance::Hearts) {}
    void UpdateCounter(int value) { UpdateUI(value); }

protected:
    void Start() override { Subscribe(); }
};

}  // namespace moo
