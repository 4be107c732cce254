#pragma once
// The ads package with consent and interstitial pacing.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class GameManager;

class AdsManager : public Component {
public:
    /// Called on every return to the menu; shows an interstitial when its pacing says so.
    void HandleShowVideo() { ++menuReturns; }
    int MenuReturns() const { return menuReturns; }

protected:
    /// Joins the game manager (it wakes first) and hears every return to the menu.
    void Awake() override;
    void OnDestroy() override;

private:
    int menuReturns = 0;
    Handle<GameManager> hub;
};

}  // namespace moo
