/*
 * Offers three ways to revive and limits how often they can be used. Awake attaches one handler to
 * each configured button, and the three handlers share CallRevive, which resumes the game and
 * counts the revive. HandleActivation reads that count, the video flag and the wallet to set up
 * the buttons, so it has to run again before a change in them shows. Reset clears the count and
 * the flag.
 */
#include "ui/UIReviveButton.h"

#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/WalletManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "player/PlayerInvincibility.h"
#include "services/Analytics.h"
#include "services/UIAdsButton.h"
#include "ui/UIInteractableBuyButton.h"

namespace moo {

void UIReviveButton::Awake() {
    if (reviveWithAds) reviveWithAds->onCompletion.Add(this, &UIReviveButton::ReviveByAds);
    if (reviveWithHearts) reviveWithHearts->onClick.Add(this, &UIReviveButton::ReviveByHearts);
    // The premium option wraps its button, so both the wrapper and the inner button must exist
    // before a click can be followed.
    if (reviveWithPremium && reviveWithPremium->Button())
        reviveWithPremium->Button()->onClick.Add(this, &UIReviveButton::ReviveByPremium);
    Reset();
    ResetComponent::Awake();
}

void UIReviveButton::ReviveByAds() {
    CallRevive();
    // HandleActivation keeps the video option disabled from here until Reset, even while other
    // revives remain.
    revidedWithAds = true;
    Analytics::Revive("byAds");
}

void UIReviveButton::ReviveByHearts() {
    CallRevive();
    if (WalletManager* wallet = Game::Wallet()) wallet->AddHearts(-1);
    Analytics::Revive("byHearts");
}

void UIReviveButton::ReviveByPremium() {
    CallRevive();
    reviveWithPremium->Buy();
    Analytics::Revive("byPremium");
}

void UIReviveButton::CallRevive() {
    GameManager* manager = GameManager::Instance();
    // Without a manager nothing changes and no revive is counted.
    if (manager == nullptr) return;
    manager->ChangeState(EGameState::Gameplay);
    SceneObject* player = manager->Player();
    if (auto* invincibility = player ? player->GetComponent<PlayerInvincibility>() : nullptr) invincibility->Revive();
    ++currentRevives;
}

void UIReviveButton::HandleActivation() {
    const WalletManager* wallet = Game::Wallet();
    const int hearts = wallet ? wallet->ExtraLives() : 0;
    // With maxRevive at 2, counts 0 and 1 still allow a revive and count 2 does not.
    const bool canRevive = currentRevives < maxRevive;
    if (reviveWithAds && reviveWithAds->button) reviveWithAds->button->interactable = canRevive && !revidedWithAds;
    if (reviveWithHearts) {
        // The heart and premium options exclude each other: one heart or more shows the first,
        // none shows the second. A missing wallet counts as no hearts.
        reviveWithHearts->Object().SetActive(hearts > 0);
        reviveWithHearts->interactable = canRevive;
    }
    if (reviveWithPremium == nullptr) return;
    reviveWithPremium->Object().SetActive(hearts <= 0);
    if (canRevive)
        reviveWithPremium->SetCost(reviveWithPremium->Cost());
    else if (UIButton* gems = reviveWithPremium->Button())
        gems->interactable = false;
}

void UIReviveButton::Reset() {
    currentRevives = 0;
    revidedWithAds = false;
}

}  // namespace moo
