#pragma once
// The end-of-run claim: shows the run's extra coins and gems, and twice both once the video beside
// it has been watched to the end. The player still claims with the button itself.

#include "platform/core/Handle.h"
#include "ui/UICollectCoinButton.h"

namespace moo {

class UIAdsButton;

class UICollectExtraCoinsButton : public UICollectCoinButton {
public:
    /// The video control beside the claim that doubles the amounts.
    Handle<UIAdsButton> adsButton;

    /// Loads the run's extra amounts; the screen runs it when it is shown.
    void Refresh();
    void Reset() override;

protected:
    void Awake() override;

private:
    void Doubled();
};

}  // namespace moo
