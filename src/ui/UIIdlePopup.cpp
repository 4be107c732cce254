#include "ui/UIIdlePopup.h"

#include "core/GameAccess.h"
#include "economy/IdleSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "services/AdsManager.h"
#include "ui/UICollectCoinButton.h"

namespace moo {

void UIIdlePopup::Awake() {
    if (idlePopup) collectButtons = idlePopup->Object().GetComponentsInChildren<UICollectCoinButton>(true);
    for (UICollectCoinButton* button : collectButtons) button->OnClaim.Add(this, &UIIdlePopup::OnClaimed);
    if (videoCollectButton && videoCollectButton->Button())
        videoCollectButton->Button()->onClick.Add(this, &UIIdlePopup::PlayVideo);
    followed = idleSystem;
    if (IdleSystem* idle = followed.Get()) idle->OnIdleEarnings.Add(this, &UIIdlePopup::Offer);
}

void UIIdlePopup::OnDestroy() {
    if (IdleSystem* idle = followed.Get()) idle->OnIdleEarnings.Remove(this, &UIIdlePopup::Offer);
}

void UIIdlePopup::Offer(int amount) {
    // Shown first: the buttons wake with the popup's first showing, and a doubling one doubles what
    // it holds as it wakes.
    if (idlePopup) idlePopup->Show();
    // A new offer: every button claims again, whatever the last one did.
    for (UICollectCoinButton* button : collectButtons) {
        button->Reset();
        button->SetCollectCoin(amount);
    }
}

bool UIIdlePopup::IsShowing() const { return idlePopup && idlePopup->IsVisible(); }

UICollectCoinButton* UIIdlePopup::PlainCollectButton() const {
    for (UICollectCoinButton* button : collectButtons)
        if (button != videoCollectButton) return button;
    return nullptr;
}

void UIIdlePopup::OnClaimed(int, int) {
    // One claim per offer: the other buttons close with the popup.
    for (UICollectCoinButton* button : collectButtons)
        if (UIButton* control = button->Button()) control->interactable = false;
    if (idlePopup) idlePopup->Hide();
}

void UIIdlePopup::PlayVideo() {
    AdsManager* ads = Game::Ads();
    if (ads == nullptr) return;
    Handle<UICollectCoinButton> button = videoCollectButton;
    ads->TryRewardVideo([button](bool watched) {
        if (UICollectCoinButton* claim = button.Get(); claim && watched) claim->Claim();
    });
}

}  // namespace moo
