#pragma once
// The game's single gate to the ads package: the package starts only once the player has given
// consent; then a banner stays at the bottom of the screen, rewarded videos are shown on request,
// and interstitials are paced by level range on the returns to the menu.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "services/AdsPackage.h"
#include "services/AdsTuning.h"

#include <functional>
#include <memory>
#include <vector>

namespace moo {

class GameManager;

class AdsManager : public Component {
public:
    /// Stored once consent is given; only its presence is tested.
    static constexpr const char* USER_CONSENT = "User_Conset";
    /// Returns to the menu still to go before the next interstitial.
    static constexpr const char* ADS_COUNTER = "AdsCounter";

    /// The interstitial pacing rules; sorted when the manager is created.
    std::vector<AdsElem> adsOnLevel;

    bool HasConsent() const;
    /// Records consent (personalised ads or not, the California privacy consent with it) and starts
    /// the package. Accepting again starts it again.
    void AcceptConsent(bool personalised = true);
    /// Starts the package and shows the banner.
    void Initilize();
    /// Shows the banner if none is on screen (the package once started).
    void RefreshBanner();
    /// Shows a rewarded video if one is ready and passes on whether it was watched to the end;
    /// with none ready nothing happens and the callback is not called.
    void TryRewardVideo(std::function<void(bool watched)> callback);
    /// Shows an interstitial if one is ready.
    void TryInterstitialVideo();
    /// Called on every return to the menu; shows an interstitial when its pacing says so.
    void HandleShowVideo();
    bool RewardedVideoReady() const;

    /// The package behind the gate; set by the scene before the manager wakes.
    void SetAdsPackage(std::unique_ptr<AdsPackage> adsPackage) { package = std::move(adsPackage); }
    AdsPackage* Package() const { return package.get(); }

    /// Unbounded rules after all others, the rest by maxLevel ascending.
    static void SortRules(std::vector<AdsElem>& rules);
    /// The rule covering the level in sorted rules, or null.
    static const AdsElem* RuleFor(const std::vector<AdsElem>& sortedRules, int level);

protected:
    /// Joins the game manager (it wakes first), hears every change of mode and return to the menu,
    /// and starts the package when consent was given before.
    void Awake() override;
    void OnDestroy() override;

private:
    bool Started() const { return package && package->IsStarted(); }

    Handle<GameManager> hub;
    ListenerId modeListener = 0;
    std::unique_ptr<AdsPackage> package;
};

}  // namespace moo
