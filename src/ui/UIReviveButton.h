#pragma once
// The revive offer of the lost screen: a rewarded video, a heart, or gems (offered only when no
// heart is left), at most maxRevive times between two scene resets and only once by video.

#include "core/ResetComponent.h"
#include "platform/core/Handle.h"

namespace moo {

class UIAdsButton;
class UIButton;
class UIInteractableBuyButton;

class UIReviveButton : public ResetComponent {
public:
    // Scene configuration.
    Handle<UIAdsButton> reviveWithAds;
    /// Its currency and price are scene data.
    Handle<UIInteractableBuyButton> reviveWithPremium;
    Handle<UIButton> reviveWithHearts;
    int maxRevive = 2;

    /// Which options are shown and usable; the lost screen runs it as it comes in.
    void HandleActivation();
    /// Back to play where the cow was, blinking.
    void CallRevive();
    void Reset() override;

    int CurrentRevives() const { return currentRevives; }
    bool RevidedWithAds() const { return revidedWithAds; }

protected:
    void Awake() override;

private:
    void ReviveByAds();
    void ReviveByHearts();
    void ReviveByPremium();

    int currentRevives = 0;
    bool revidedWithAds = false;
};

}  // namespace moo
