#pragma once
// The ads package of this build: the game's own house ads (a skin, the endless mode, the shop),
// drawn by UIHouseAds. Each ad takes a short load after the start and after each video; the consent
// flags are kept in the stored settings, as a network's SDK keeps them; every request is one JSON
// line in the log "ads.log" in the data folder. Nothing leaves the machine.

#include "platform/core/Handle.h"
#include "platform/services/JsonLinesFile.h"
#include "services/AdsPackage.h"
#include "services/AdsTuning.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>

namespace moo {

class UIHouseAds;

class HouseAdsPackage : public AdsPackage {
public:
    static constexpr const char* LogFile = "ads.log";
    static constexpr const char* PersonalisedKey = "Ads_PersonalisedConsent";
    static constexpr const char* CCPAKey = "Ads_CCPAConsent";

    HouseAdsPackage(Handle<UIHouseAds> view, const AdsTuning& tuning);

    void Initialize() override;
    bool IsStarted() const override { return started; }
    void SetUserConsent(bool personalised) override;
    void SetCCPAConsent(bool consent) override;
    bool IsBannerShown() const override;
    void ShowBanner(EBannerPosition position, EBannerSize size) override;
    bool IsRewardedVideoReady() const override { return Loaded(); }
    void ShowRewardedVideo(std::function<void(bool watched)> onClosed) override;
    bool IsInterstitialReady() const override { return Loaded(); }
    void ShowInterstitial() override;

    /// The consent flags as stored (none given: neither).
    static bool PersonalisedConsent();
    static bool CCPAConsent();

private:
    /// Started, its load done, and nothing on screen.
    bool Loaded() const;
    /// Loads the next ad, ready after the load time.
    void StartLoading();
    std::size_t NextCreative();
    /// One line of the request log, with the consent it was made under; a failed write is logged once.
    void Record(nlohmann::json request);

    Handle<UIHouseAds> view;
    AdsTuning tuning;
    bool started = false;
    double readyAt = 0.0;
    std::size_t nextCreative = 0;
    JsonLinesFile requestLog{LogFile};
};

}  // namespace moo
