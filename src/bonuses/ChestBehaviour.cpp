/*
 * Decides whether a chest is due, waits in a coroutine, then draws an amount and opens the popup.
 * Payment is a separate call that uses the amount still stored.
 */
#include "bonuses/ChestBehaviour.h"

#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/WalletManager.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"

namespace moo {

// The popup is a child: this object stays active so that the delay runs while the popup is closed.
void ChestBehaviour::Awake() { thisPopup = GetComponentInChildren<UIPanel>(true); }

// A negative level is due at once, and a step of 0 or less switches the multiples off. With step
// 5, level 10 is due, while level 7 depends on the draw, which is made anew on each such call.
bool ChestBehaviour::IsDue(int currentLevel) const {
    const GameManager* manager = GameManager::Instance();
    const CowAbilitiesComponent* cow = manager ? manager->CurrentCowData().abilities : nullptr;
    const float g = cow ? cow->CAGemsChest() : 0.f;
    return currentLevel < 0 || (chestLevelStep > 0 && currentLevel % chestLevelStep == 0) ||
           (g != 0.f && g >= Random::Value());
}

void ChestBehaviour::CheckShow(int currentLevel) {
    if (!IsDue(currentLevel)) return;
    // Set before the delay starts, so that IsPending already holds while the popup is closed.
    waiting = true;
    StartCoroutine(CoShow());
}

Routine ChestBehaviour::CoShow() {
    co_await WaitRealtime{delayShow};
    waiting = false;
    Show();
}

void ChestBehaviour::Show() {
    // Zero means nothing drawn yet; another amount is kept when the popup reopens.
    if (choosenPremium == 0 && !chestPool.empty())
        choosenPremium =
            chestPool[static_cast<std::size_t>(Random::IntExclusive(0, static_cast<int>(chestPool.size())))];
    if (UIText* text = textField.Get()) text->text = "x " + std::to_string(choosenPremium);
    if (UIPanel* popup = thisPopup.Get()) popup->Show();
}

bool ChestBehaviour::IsShowing() const {
    const UIPanel* popup = thisPopup.Get();
    return popup != nullptr && popup->IsVisible();
}

// An offer of 10 with multiplier 3 pays 30 and raises (30, true). The offer itself is left
// unchanged.
void ChestBehaviour::AddPremium(int multiplier) {
    const int paid = multiplier * choosenPremium;
    if (WalletManager* wallet = Game::Wallet()) wallet->SetPremiumCurrency(wallet->PremiumCurrency() + paid);
    OnOpenChest.Invoke(paid, multiplier != 1);
}

}  // namespace moo
