#pragma once
// The ads package with consent and interstitial pacing.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "services/RewardedVideo.h"

#include <functional>
#include <memory>

namespace moo {

class GameManager;

class AdsManager : public Component {
public:
    /// Called on every return to the menu; shows an interstitial when its pacing says so.
    void HandleShowVideo() { ++menuReturns; }
    int MenuReturns() const { return menuReturns; }
    /// Shows a rewarded video if one is ready and passes on whether it was watched to the end;
    /// with none ready nothing happens and the callback is not called.
    void TryRewardVideo(std::function<void(bool watched)> callback);
    /// The package's rewarded video; the local one, always ready, until another is set.
    void SetRewardedVideo(std::unique_ptr<RewardedVideo> video) { rewardedVideo = std::move(video); }
    bool RewardedVideoReady() const { return rewardedVideo && rewardedVideo->IsReady(); }

protected:
    /// Joins the game manager (it wakes first) and hears every return to the menu.
    void Awake() override;
    void OnDestroy() override;

private:
    int menuReturns = 0;
    Handle<GameManager> hub;
    std::unique_ptr<RewardedVideo> rewardedVideo = std::make_unique<LocalRewardedVideo>();
};

}  // namespace moo
