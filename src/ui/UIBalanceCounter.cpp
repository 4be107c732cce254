/*
 * Ties one text to one wallet balance. A derived class picks the balance and calls Subscribe,
 * which finds the text and registers UpdateUI for that balance's change event; OnDestroy undoes
 * it.
 */
#include "ui/UIBalanceCounter.h"

#include "core/GameAccess.h"
#include "economy/IntExtensions.h"
#include "economy/WalletManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIText.h"

namespace moo {

void UIBalanceCounter::Subscribe() {
    // Looked up before registering, so that UpdateUI has its text from the first event on. The
    // search includes inactive children.
    counterField = Object().GetComponentInChildren<UIText>(true);
    WalletManager* wallet = Game::Wallet();
    if (wallet == nullptr) return;
    subscribed = true;
    switch (balance) {
        case EBalance::Coins:
            wallet->RegisterToFreeChange(this, &UIBalanceCounter::UpdateUI);
            break;
        case EBalance::Gems:
            wallet->RegisterToPremiumChange(this, &UIBalanceCounter::UpdateUI);
            break;
        case EBalance::Hearts:
            wallet->RegisterToExtraLivesChange(this, &UIBalanceCounter::UpdateUI);
            break;
    }
}

// Does nothing if Subscribe never ran or found no wallet. Since balance is const, this switch
// reaches the same event that Subscribe chose.
void UIBalanceCounter::OnDestroy() {
    WalletManager* wallet = Game::Wallet();
    if (!subscribed || wallet == nullptr) return;
    switch (balance) {
        case EBalance::Coins:
            wallet->UnregisterToFreeChange(this, &UIBalanceCounter::UpdateUI);
            break;
        case EBalance::Gems:
            wallet->UnregisterToPremiumChange(this, &UIBalanceCounter::UpdateUI);
            break;
        case EBalance::Hearts:
            wallet->UnregisterToExtraLivesChange(this, &UIBalanceCounter::UpdateUI);
            break;
    }
}

void UIBalanceCounter::UpdateUI(int value) {
    if (counterField) counterField->text = IntExtensions::ToMillennialNotationString(value, "##0.##");
}

}  // namespace moo
