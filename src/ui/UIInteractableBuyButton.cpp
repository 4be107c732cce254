/*
 * Ties a button's enabled state to a wallet balance. SetCost is the centre: it drops the old
 * subscription, stores the price, subscribes to the chosen currency when the price is above 0, and
 * rewrites the label. Balance changes then arrive at SetInteractable, and Buy lowers the balance
 * before reporting the purchase. Click actions are supplied from outside through the listener
 * methods.
 */
#include "ui/UIInteractableBuyButton.h"

#include "core/GameAccess.h"
#include "economy/IntExtensions.h"
#include "economy/WalletManager.h"
#include "platform/locale/TextFormat.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace moo {

void UIInteractableBuyButton::Awake() { SetCost(cost); }

void UIInteractableBuyButton::OnDestroy() { Unregister(); }

void UIInteractableBuyButton::Unregister() {
    WalletManager* wallet = Game::Wallet();
    if (wallet == nullptr) return;
    // Goes by the current currencyType, so change that field only while nothing is subscribed, or
    // the old subscription stays.
    if (currencyType == ECurrency::Free)
        wallet->UnregisterToFreeChange(this, &UIInteractableBuyButton::SetInteractable);
    else
        wallet->UnregisterToPremiumChange(this, &UIInteractableBuyButton::SetInteractable);
}

void UIInteractableBuyButton::SetCost(int value) {
    // Comes first so that repeated calls do not pile up subscriptions, and a price of 0 leaves
    // none that could enable the button again.
    Unregister();
    cost = value;
    const std::string* templ = &shoppableText;
    if (value <= 0) {
        if (buyButton) buyButton->interactable = false;
        templ = &notShoppableText;
    } else if (WalletManager* wallet = Game::Wallet()) {
        if (currencyType == ECurrency::Free)
            wallet->RegisterToFreeChange(this, &UIInteractableBuyButton::SetInteractable);
        else
            wallet->RegisterToPremiumChange(this, &UIInteractableBuyButton::SetInteractable);
    }
    if (costField)
        costField->text = TextFormat::Format(*templ, IntExtensions::ToMillennialNotationString(cost, "##0.##"));
}

void UIInteractableBuyButton::SetInfoData(std::string type, std::string name) {
    itemType = std::move(type);
    itemName = std::move(name);
}

void UIInteractableBuyButton::SetInteractable(int currentFree) {
    // A balance equal to the price is enough: at a price of 100, a balance of 100 enables and 99
    // disables.
    if (buyButton) buyButton->interactable = currentFree >= cost;
}

void UIInteractableBuyButton::Buy() {
    WalletManager* wallet = Game::Wallet();
    if (wallet == nullptr) return;
    if (currencyType == ECurrency::Free)
        wallet->SetFreeCurrency(wallet->FreeCurrency() - cost);
    else
        wallet->SetPremiumCurrency(wallet->PremiumCurrency() - cost);
    if (!OnBuy.Empty()) OnBuy.Invoke(currencyType == ECurrency::Free ? "Free" : "Premium", cost, itemType, itemName);
}

void UIInteractableBuyButton::AddListener(std::function<void()> action) {
    if (buyButton) buyButton->onClick.Add(std::move(action));
}

void UIInteractableBuyButton::RemoveAllListeners() {
    if (buyButton) buyButton->onClick.RemoveAllListeners();
}

void UIInteractableBuyButton::AddUniqueListener(std::function<void()> action) {
    // Clears the button's whole click list, including actions added by other code.
    RemoveAllListeners();
    AddListener(std::move(action));
}

}  // namespace moo
