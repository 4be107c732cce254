/*
 * Loads the wallet's extra amounts into the inherited claim and replaces them with doubled ones
 * when the ads button reports completion. Payment itself stays with the base class.
 */
#include "ui/UICollectExtraCoinsButton.h"

#include "core/GameAccess.h"
#include "economy/WalletManager.h"
#include "platform/ui/UIButton.h"
#include "services/Analytics.h"
#include "services/UIAdsButton.h"

namespace moo {

void UICollectExtraCoinsButton::Awake() {
    if (adsButton) adsButton->onCompletion.Add(this, &UICollectExtraCoinsButton::Doubled);
    UICollectCoinButton::Awake();
}

void UICollectExtraCoinsButton::Doubled() {
    const WalletManager* wallet = Game::Wallet();
    if (wallet == nullptr) return;
    // Starts from the wallet's figures, not from the amount on show, so a repeated completion does
    // not compound: 40 becomes 80 and stays 80.
    SetCollectCoin(Twice(wallet->GetExtraCoinsCollected()));
    SetCollectGems(Twice(wallet->GetExtraGemsCollected()));
    Analytics::DoubledExtraRewards();
}

void UICollectExtraCoinsButton::Refresh() {
    const WalletManager* wallet = Game::Wallet();
    SetCollectCoin(wallet ? wallet->GetExtraCoinsCollected() : 0);
    SetCollectGems(wallet ? wallet->GetExtraGemsCollected() : 0);
}

void UICollectExtraCoinsButton::Reset() {
    UICollectCoinButton::Reset();
    if (adsButton && adsButton->button) adsButton->button->interactable = true;
}

}  // namespace moo
