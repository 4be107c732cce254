/*
 * Draws a rotating banner and an overlay that counts down as a video. ShowVideo takes the overlay,
 * stops game time and keeps the callback; Update runs the countdown on unscaled time, and Close,
 * from the button, gives time back and passes on the result. One video runs at a time, and the
 * banner's rotation waits while it does.
 */
#include "services/UIHouseAds.h"

#include "core/GameManager.h"
#include "core/WordIDs.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace moo {

void UIHouseAds::Awake() {
    Handle<UIHouseAds> self(this);
    if (UIButton* close = closeButton.Get())
        close->onClick.AddPersistent([self] {
            if (UIHouseAds* ads = self.Get()) ads->Close();
        });
}

void UIHouseAds::ShowLook(std::size_t creative, bool inBanner) {
    for (std::size_t i = 0; i < creatives.size(); ++i) {
        SceneObject* look = (inBanner ? creatives[i].bannerLook : creatives[i].overlayLook).Get();
        if (look) look->SetActive(i == creative);
    }
}

void UIHouseAds::ShowBanner(std::size_t creative) {
    if (creatives.empty() || !banner) return;
    bannerCreative = static_cast<int>(creative % creatives.size());
    bannerShownFor = 0.f;
    ShowLook(static_cast<std::size_t>(bannerCreative), true);
    banner->Show();
}

bool UIHouseAds::IsBannerShown() const { return banner && banner->IsVisible(); }

int UIHouseAds::BannerCreative() const { return IsBannerShown() ? bannerCreative : -1; }

bool UIHouseAds::ShowVideo(EVideo video, std::size_t creative, float length, std::function<void(bool)> closed) {
    if (showing || creatives.empty() || !overlay) return false;
    showing = true;
    kind = video;
    seconds = std::max(length, 0.f);
    secondsLeft = seconds;
    onClosed = std::move(closed);
    // Time already stopped by something else is left alone, and ReleaseTime then does not restart
    // it.
    holdsTime = Time::TimeScale() > 0.f;
    if (holdsTime) Time::SetTimeScale(0.f);
    ShowLook(creative % creatives.size(), false);
    overlay->Show();
    Refresh();
    return true;
}

void UIHouseAds::Close() {
    // An interstitial cannot be left early; a rewarded video can, and then reports false.
    if (!showing || (kind == EVideo::Interstitial && !Finished())) return;
    const bool watched = kind == EVideo::Rewarded && Finished();
    showing = false;
    // Time runs again before the callback, which may start another video that takes hold of it
    // anew.
    ReleaseTime();
    if (UIPanel* shown = overlay.Get()) shown->Hide();
    // Taken first: the completion may show the next video.
    std::function<void(bool)> closed = std::move(onClosed);
    onClosed = nullptr;
    if (closed) closed(watched);
}

void UIHouseAds::ReleaseTime() {
    if (!holdsTime) return;
    holdsTime = false;
    const GameManager* manager = GameManager::Instance();
    // If the game is in its pause phase by now, time stays stopped for the pause to release.
    if (manager == nullptr || manager->CurrentPhase() != EGameState::Pause) Time::SetTimeScale(1.f);
}

// Gone with its scene while showing: the next scene does not start frozen.
void UIHouseAds::OnDestroy() { ReleaseTime(); }

void UIHouseAds::Update() {
    const float dt = Time::UnscaledDeltaTime();
    // The order of the tests matters: the banner's clock advances only while it is visible, no
    // video runs and there is another creative.
    if (IsBannerShown() && !showing && creatives.size() > 1 && (bannerShownFor += dt) >= bannerSeconds)
        ShowBanner(static_cast<std::size_t>(bannerCreative) + 1);
    if (!showing) return;
    secondsLeft = std::max(0.f, secondsLeft - dt);
    Refresh();
}

void UIHouseAds::Refresh() {
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only when the time is over.
    const int left = static_cast<int>(std::ceil(secondsLeft));
    if (UIText* text = countdownText.Get()) {
        if (kind == EVideo::Rewarded)
            text->text = left > 0 ? Localize(WordIDs::RewardInID, left) : Localize(WordIDs::RewardEarnedID);
        else
            text->text = left > 0 ? Localize(WordIDs::CloseInID, left) : Localize(WordIDs::ThanksForPlayingID);
    }
    if (UIButton* close = closeButton.Get()) close->interactable = kind == EVideo::Rewarded || left <= 0;
    // Falls from 1 to 0: 2 of 5 seconds left give 0.4; a zero length gives 0 without dividing.
    if (UIImage* fill = timeFill.Get()) fill->fillAmount = seconds > 0.f ? secondsLeft / seconds : 0.f;
}

}  // namespace moo
