#pragma once
// The drawn side of the house ads: the banner strip at the bottom of the screen, and the full-screen
// overlay of an interstitial or a rewarded video with its countdown and its close control. A
// rewarded video closed before its countdown ends is not watched; an interstitial can be closed
// once its countdown ends. Counts in real time; the play under it stands still, as a phone's ad
// takes the screen from the game. The looks are built by the scene; the package (HouseAdsPackage)
// says what to show.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace moo {

class SceneObject;
class UIButton;
class UIImage;
class UIPanel;
class UIText;

class UIHouseAds : public Component {
public:
    enum class EVideo { Rewarded, Interstitial };

    /// One house ad: its name (for the request log) and its look in the banner and in the overlay.
    struct Creative {
        std::string name;
        Handle<SceneObject> bannerLook;
        Handle<SceneObject> overlayLook;
    };

    std::vector<Creative> creatives;
    Handle<UIPanel> banner;
    Handle<UIPanel> overlay;
    /// "Reward in 3", "Close in 2", then what the end brings.
    Handle<UIText> countdownText;
    Handle<UIButton> closeButton;
    /// A bar that runs down with the countdown.
    Handle<UIImage> timeFill;
    /// Seconds the banner shows one house ad before the next.
    float bannerSeconds = 20.f;

    /// Puts the banner on screen with that house ad first.
    void ShowBanner(std::size_t creative);
    bool IsBannerShown() const;
    /// The house ad the banner shows, or -1 when none is shown.
    int BannerCreative() const;
    /// Shows the overlay for `seconds`; `onClosed(watched)` when it is closed. Refused (false) while one shows.
    bool ShowVideo(EVideo kind, std::size_t creative, float seconds, std::function<void(bool watched)> onClosed);
    bool IsShowing() const { return showing; }
    EVideo Showing() const { return kind; }
    /// The countdown has run out: a rewarded video was watched, an interstitial may be closed.
    bool Finished() const { return showing && secondsLeft <= 0.f; }
    float SecondsLeft() const { return secondsLeft; }
    /// Bound to the close control. Ends the showing; an interstitial stays until its countdown ends.
    void Close();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Gives the play its time back, unless the game is paused under the ad.
    void ReleaseTime();
    void ShowLook(std::size_t creative, bool inBanner);
    void Refresh();

    bool showing = false;
    EVideo kind = EVideo::Rewarded;
    float seconds = 0.f;
    float secondsLeft = 0.f;
    std::function<void(bool)> onClosed;
    bool holdsTime = false;
    int bannerCreative = -1;
    float bannerShownFor = 0.f;
};

}  // namespace moo
