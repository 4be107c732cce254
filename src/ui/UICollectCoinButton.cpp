#include "ui/UICollectCoinButton.h"

#include "core/GameManager.h"
#include "economy/IntExtensions.h"
#include "economy/WalletManager.h"
#include "platform/core/SceneObject.h"
#include "platform/locale/TextFormat.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cstdint>

namespace moo {
namespace {

std::string Shown(const std::string& format, int amount) {
    return TextFormat::Format(format, IntExtensions::ToMillennialNotationString(amount, "##0.##"));
}

/// A balance never wraps: past the 32-bit range it stays at the top.
int Added(int balance, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, 2147483647));
}

}  // namespace

void UICollectCoinButton::Awake() {
    button = GetComponent<UIButton>();
    if (button && autoRegisterToButton) button->onClick.Add(this, &UICollectCoinButton::Claim);
    SetCollectCoin(coinToCollect);
    SetCollectGems(gemsToCollect);
    ResetComponent::Awake();
}

void UICollectCoinButton::SetCollectCoin(int value) {
    SetCoinToCollect(value);
    if (coinVisualizationField) coinVisualizationField->text = Shown(coinText, coinToCollect);
}

void UICollectCoinButton::SetCollectGems(int value) {
    SetGemsToCollect(value);
    if (gemsVisualizationField) gemsVisualizationField->text = Shown(gemsText, gemsToCollect);
}

void UICollectCoinButton::Claim() {
    const int coins = coinToCollect;
    const int gems = gemsToCollect;
    if (const GameManager* manager = GameManager::Instance()) {
        if (WalletManager* wallet = manager->GetWalletManager()) {
            wallet->SetFreeCurrency(Added(wallet->FreeCurrency(), coins));
            if (gems != 0) wallet->SetPremiumCurrency(Added(wallet->PremiumCurrency(), gems));
        }
    }
    if (forceNotInteractableAfterClick && button) button->interactable = false;
    gemsToCollect = 0;
    OnClaimed.Invoke(coins, gems);
}

UIButton* UICollectCoinButton::Button() const { return button ? button : GetComponent<UIButton>(); }

void UICollectCoinButton::Reset() {
    if (UIButton* control = Button()) control->interactable = true;
}

}  // namespace moo
