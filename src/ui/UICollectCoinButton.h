#pragma once
// A claim button: credits a fixed amount of coins and gems to the wallet and shows the amounts. A
// claim disables it (unless told otherwise) until the next scene reset, and pays the gems once.

#include "core/ResetComponent.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <string>

namespace moo {

class UIButton;
class UIText;

class UICollectCoinButton : public ResetComponent {
public:
    // Scene configuration.
    int coinToCollect = 0;
    int gemsToCollect = 0;
    std::string coinText = "{0}";
    std::string gemsText = "{0}";
    bool forceNotInteractableAfterClick = true;
    /// The button's click claims, without scene wiring.
    bool autoRegisterToButton = true;
    Handle<UIText> coinVisualizationField;
    Handle<UIText> gemsVisualizationField;

    /// After each claim: the coins and the gems it credited.
    Event<int, int> OnClaim;

    /// Stores the amount (through the overridable setter) and shows it.
    void SetCollectCoin(int value);
    void SetCollectGems(int value);
    void Claim();
    void Reset() override;

    virtual void SetCoinToCollect(int value) { coinToCollect = value; }
    virtual void SetGemsToCollect(int value) { gemsToCollect = value; }
    int CoinToCollect() const { return coinToCollect; }
    int GemsToCollect() const { return gemsToCollect; }
    /// The button on the same object (found before this component has woken, too).
    UIButton* Button() const;

protected:
    void Awake() override;
    /// Twice the amount, held at the largest balance rather than running over.
    static int Twice(int value);

private:
    UIButton* button = nullptr;
};

/// The same claim with every amount it is given doubled (its scene amounts too, once, when created).
class UICollectDoubleCoinButton : public UICollectCoinButton {
public:
    void SetCoinToCollect(int value) override { UICollectCoinButton::SetCoinToCollect(Twice(value)); }
    void SetGemsToCollect(int value) override { UICollectCoinButton::SetGemsToCollect(Twice(value)); }
};

}  // namespace moo
