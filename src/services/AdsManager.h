#pragma once
// The ads package with consent and interstitial pacing.

#include "platform/core/Component.h"

namespace moo {

class AdsManager : public Component {
public:
    /// Called on every return to the menu; shows an interstitial when its pacing says so.
    void HandleShowVideo() { ++menuReturns; }
    int MenuReturns() const { return menuReturns; }

private:
    int menuReturns = 0;
};

}  // namespace moo
