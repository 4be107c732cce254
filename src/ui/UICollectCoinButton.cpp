/*
 * Keeps a pending amount of coins and gems, shows it, and adds it to the wallet on a claim.
 * Amounts pass through the virtual setters first and are displayed from the stored fields, so a
 * subclass that alters an amount has the altered one both shown and paid. A claim pays, locks the
 * button if so configured, drops the gems and then tells its listeners; Reset unlocks the button
 * but restores no amounts.
 */
#include "ui/UICollectCoinButton.h"

#include "core/GameAccess.h"
#include "economy/IntExtensions.h"
#include "economy/WalletManager.h"
#include "platform/core/SceneObject.h"
#include "platform/locale/TextFormat.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace moo {
namespace {

/// Balances never run over: a sum past the largest balance is held there.
int CappedSum(int balance, int amount) {
    // Summed in 64 bits, since 2147483647 + 10 would overflow an int; here it gives 2147483647,
    // and 5 + -8 gives 0.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void UICollectCoinButton::Awake() {
    button = GetComponent<UIButton>();
    if (button && autoRegisterToButton) button->onClick.Add(this, &UICollectCoinButton::Claim);
    // Amounts for a doubling button belong after this point: 50 set earlier is stored as 100 and
    // becomes 200 here.
    SetCollectCoin(coinToCollect);
    SetCollectGems(gemsToCollect);
    ResetComponent::Awake();
}

void UICollectCoinButton::SetCollectCoin(int value) {
    SetCoinToCollect(value);
    if (coinVisualizationField)
        coinVisualizationField->text =
            TextFormat::Format(coinText, IntExtensions::ToMillennialNotationString(coinToCollect, "##0.##"));
}

void UICollectCoinButton::SetCollectGems(int value) {
    SetGemsToCollect(value);
    if (gemsVisualizationField)
        gemsVisualizationField->text =
            TextFormat::Format(gemsText, IntExtensions::ToMillennialNotationString(gemsToCollect, "##0.##"));
}

void UICollectCoinButton::Claim() {
    WalletManager* wallet = Game::Wallet();
    const int coins = coinToCollect;
    const int gems = gemsToCollect;
    if (wallet) {
        wallet->SetFreeCurrency(CappedSum(wallet->FreeCurrency(), coins));
        wallet->SetPremiumCurrency(CappedSum(wallet->PremiumCurrency(), gems));
    }
    if (forceNotInteractableAfterClick && button) button->interactable = false;
    // The gems are paid once; the coins stay for a claim that may be made again.
    gemsToCollect = 0;
    // Comes last, so that a listener may set new amounts or call Reset without this claim undoing
    // it. With no wallet nothing was credited, and zeros are reported.
    OnClaim.Invoke(wallet ? coins : 0, wallet ? gems : 0);
}

UIButton* UICollectCoinButton::Button() const { return button ? button : GetComponent<UIButton>(); }

void UICollectCoinButton::Reset() {
    if (button) button->interactable = true;
}

int UICollectCoinButton::Twice(int value) {
    // Doubling 1500000000 gives 3000000000 in 64 bits, which is held at 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(2 * static_cast<std::int64_t>(value),
                                                     std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

}  // namespace moo
