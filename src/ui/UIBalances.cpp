/*
 * Each of three wallet events stores its own amount and then rewrites the whole line, because the
 * balances share one label. Registration follows the component's enabled state, so the stored
 * amounts stand still while it is disabled.
 */
#include "ui/UIBalances.h"

#include "core/GameManager.h"
#include "economy/IntExtensions.h"
#include "economy/WalletManager.h"
#include "platform/ui/UIText.h"

namespace moo {
namespace {

WalletManager* Wallet() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GetWalletManager() : nullptr;
}

std::string Amount(int value) { return IntExtensions::ToMillennialNotationString(value, "##0.##"); }

}  // namespace

void UIBalances::OnEnable() {
    WalletManager* wallet = Wallet();
    if (wallet == nullptr) return;
    wallet->RegisterToFreeChange(this, &UIBalances::OnCoins);
    wallet->RegisterToPremiumChange(this, &UIBalances::OnGems);
    wallet->RegisterToExtraLivesChange(this, &UIBalances::OnHearts);
}

void UIBalances::OnDisable() {
    WalletManager* wallet = Wallet();
    if (wallet == nullptr) return;
    wallet->UnregisterToFreeChange(this, &UIBalances::OnCoins);
    wallet->UnregisterToPremiumChange(this, &UIBalances::OnGems);
    wallet->UnregisterToExtraLivesChange(this, &UIBalances::OnHearts);
}

// The other two amounts come from their last events, or are 0 if none has arrived: a first report
// of 5 coins alone gives a line with 5, 0 and 0.
void UIBalances::OnCoins(int value) {
    coins = value;
    Show();
}

void UIBalances::OnGems(int value) {
    gems = value;
    Show();
}

void UIBalances::OnHearts(int value) {
    hearts = value;
    Show();
}

void UIBalances::Show() {
    // Sprites 0, 1 and 2 of the label are the coin, the gem and the heart.
    if (textField)
        textField->text = "<sprite=0> " + Amount(coins) + "    <sprite=1> " + Amount(gems) + "    <sprite=2> " +
                          Amount(hearts);
}

}  // namespace moo
