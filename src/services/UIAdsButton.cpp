/*
 * Asks for a rewarded video on request and turns its outcome into the button's events and
 * pressable state.
 */
#include "services/UIAdsButton.h"

#include "core/GameAccess.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "services/AdsManager.h"

namespace moo {

void UIAdsButton::Awake() {
    if (button == nullptr) button = GetComponent<UIButton>();
    ResetComponent::Awake();
}

void UIAdsButton::TryRewardVideo() {
    AdsManager* ads = Game::Ads();
    if (ads == nullptr) return;
    // The video may outlast this object; through the handle a late result is dropped.
    Handle<UIAdsButton> self(this);
    ads->TryRewardVideo([self](bool watched) {
        if (UIAdsButton* shown = self.Get()) shown->VideoClosed(watched);
    });
}

void UIAdsButton::VideoClosed(bool watched) {
    if (!watched) {
        onFail.Invoke();
        return;
    }
    // Disabled first, so a listener that calls Reset has the last word.
    if (button) button->interactable = false;
    onCompletion.Invoke();
}

void UIAdsButton::Reset() {
    if (button) button->interactable = true;
}

}  // namespace moo
