#pragma once
// A claim button: credits a fixed amount of coins and gems to the wallet and shows the amounts.
// The idle popup and the end screens offer coins through it.

#include "core/ResetComponent.h"
#include "platform/core/Event.h"

#include <string>

namespace moo {

class UIButton;
class UIText;

class UICollectCoinButton : public ResetComponent {
public:
    // Scene configuration.
    int coinToCollect = 0;
    int gemsToCollect = 0;
    /// Templates of the shown amounts, with one "{0}".
    std::string coinText = "{0}";
    std::string gemsText = "{0}";
    /// A claim disables the button until the next reset.
    bool forceNotInteractableAfterClick = true;
    /// The button's click claims, without scene wiring.
    bool autoRegisterToButton = true;
    UIText* coinVisualizationField = nullptr;
    UIText* gemsVisualizationField = nullptr;

    /// After every claim: the coins and gems credited.
    Event<int, int> OnClaimed;

    int CoinToCollect() const { return coinToCollect; }
    int GemsToCollect() const { return gemsToCollect; }
    virtual void SetCoinToCollect(int value) { coinToCollect = value; }
    virtual void SetGemsToCollect(int value) { gemsToCollect = value; }

    /// Stores the amount (through the setter) and shows it.
    void SetCollectCoin(int value);
    void SetCollectGems(int value);
    /// Credits the amounts; the gems only once.
    void Claim();
    /// The button interactable again.
    void Reset() override;
    /// The button on the same object (found before this component has woken, too).
    UIButton* Button() const;

protected:
    void Awake() override;

private:
    UIButton* button = nullptr;
};

}  // namespace moo
