#pragma once
// The ads package as the game needs it: started once consent is given, consent for personalised ads
// and under the California privacy act, a banner, interstitials and rewarded videos. The game's own
// house ads stand behind it here (HouseAdsPackage); a phone build puts a network's SDK behind the
// same interface.

#include <functional>

namespace moo {

enum class EBannerPosition { Bottom };
enum class EBannerSize { AdaptiveFullWidth };

class AdsPackage {
public:
    virtual ~AdsPackage() = default;
    /// Starts the package; the ads begin to load. Starting again reloads nothing that is ready.
    virtual void Initialize() = 0;
    virtual bool IsStarted() const = 0;
    /// Whether the player allows ads picked from data about them.
    virtual void SetUserConsent(bool personalised) = 0;
    /// Whether the player allows the sale of their data under the California Consumer Privacy Act.
    virtual void SetCCPAConsent(bool consent) = 0;
    virtual bool IsBannerShown() const = 0;
    virtual void ShowBanner(EBannerPosition position, EBannerSize size) = 0;
    /// A video is loaded and none is on screen.
    virtual bool IsRewardedVideoReady() const = 0;
    /// Shows the video if it is ready; `onClosed(true)` on the main thread when it was watched to the end,
    /// `onClosed(false)` when it was closed before. Not called when the video was not ready.
    virtual void ShowRewardedVideo(std::function<void(bool watched)> onClosed) = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
};

}  // namespace moo
