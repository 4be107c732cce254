/*
 * Answers ad requests with the house ads that the view draws, and logs them with the consent in
 * force. Initialize starts the first load; a video can be shown once the load time has passed, and
 * closing it starts the next load. Banners skip the loading check and need only a started package
 * and a live view. Banners and videos draw from one running counter for the next creative.
 */
#include "services/HouseAdsPackage.h"

#include "platform/core/Time.h"
#include "platform/storage/StoredSettings.h"
#include "services/UIHouseAds.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace moo {
namespace {

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

HouseAdsPackage::HouseAdsPackage(Handle<UIHouseAds> adsView, const AdsTuning& adsTuning)
    : view(std::move(adsView)), tuning(adsTuning) {}

bool HouseAdsPackage::PersonalisedConsent() { return StoredSettings::GetInt(PersonalisedKey, 0) == 1; }

bool HouseAdsPackage::CCPAConsent() { return StoredSettings::GetInt(CCPAKey, 0) == 1; }

void HouseAdsPackage::Initialize() {
    // A second start keeps an ad already loading or loaded.
    if (!started) StartLoading();
    started = true;
    Record({{"request", "start"}});
}

void HouseAdsPackage::SetUserConsent(bool personalised) {
    // Stored before the line is recorded, because Record reads the flag back from the settings.
    StoredSettings::SetInt(PersonalisedKey, personalised ? 1 : 0);
    Record({{"request", "consent"}});
}

void HouseAdsPackage::SetCCPAConsent(bool consent) {
    StoredSettings::SetInt(CCPAKey, consent ? 1 : 0);
    Record({{"request", "ccpa"}});
}

bool HouseAdsPackage::IsBannerShown() const { return view && view->IsBannerShown(); }

void HouseAdsPackage::ShowBanner(EBannerPosition, EBannerSize) {
    UIHouseAds* shown = view.Get();
    if (!started || shown == nullptr) {
        Record({{"request", "banner"}, {"outcome", "not started"}});
        return;
    }
    const std::size_t creative = NextCreative();
    shown->ShowBanner(creative);
    Record({{"request", "banner"}, {"creative", shown->creatives[creative].name}, {"outcome", "shown"}});
}

// One load serves both kinds of video, so showing either makes both unready.
bool HouseAdsPackage::Loaded() const {
    const UIHouseAds* shown = view.Get();
    return started && shown != nullptr && !shown->IsShowing() && !shown->creatives.empty() &&
           Time::RealTime() >= readyAt;
}

// At real time 10 with a 1.5 second load, the next video is ready at 11.5.
void HouseAdsPackage::StartLoading() { readyAt = Time::RealTime() + tuning.loadSeconds; }

std::size_t HouseAdsPackage::NextCreative() {
    const std::size_t count = view ? view->creatives.size() : 0;
    if (count == 0) return 0;
    // Three creatives give 0, 1, 2, 0; the count is taken fresh, so a changed list still gets a
    // valid index.
    return nextCreative++ % count;
}

void HouseAdsPackage::ShowRewardedVideo(std::function<void(bool)> onClosed) {
    if (!Loaded()) {
        Record({{"request", "rewarded"}, {"outcome", "not ready"}});
        return;
    }
    const std::size_t creative = NextCreative();
    // Copied, because the callback needs it after this call has returned.
    const std::string name = view->creatives[creative].name;
    view->ShowVideo(
        UIHouseAds::EVideo::Rewarded, creative, tuning.rewardedSeconds,
        [this, name, onClosed = std::move(onClosed)](bool watched) {
            // Its line is written once the outcome is known: one line per request.
            Record({{"request", "rewarded"}, {"creative", name}, {"outcome", watched ? "watched" : "closed early"}});
            // Before the caller hears: a video requested from its callback has to wait for the new
            // load.
            StartLoading();
            if (onClosed) onClosed(watched);
        });
}

void HouseAdsPackage::ShowInterstitial() {
    if (!Loaded()) {
        Record({{"request", "interstitial"}, {"outcome", "not ready"}});
        return;
    }
    const std::size_t creative = NextCreative();
    view->ShowVideo(UIHouseAds::EVideo::Interstitial, creative, tuning.interstitialSeconds,
                    [this](bool) { StartLoading(); });
    // Recorded at once, since an interstitial's line does not depend on how it closes.
    Record({{"request", "interstitial"}, {"creative", view->creatives[creative].name}, {"outcome", "shown"}});
}

void HouseAdsPackage::Record(nlohmann::json request) {
    request["time"] = UtcNow();
    request["personalised"] = PersonalisedConsent();
    request["ccpa"] = CCPAConsent();
    requestLog.Append(request.dump());
}

}  // namespace moo
