#pragma once
// The tuning of the ads: the interstitial pacing rules and the house ads' timings (content/services/ads.json).

#include <filesystem>
#include <vector>

namespace moo {

/// One interstitial pacing rule.
struct AdsElem {
    /// The last level the rule covers; negative: no upper bound.
    int maxLevel = -1;
    /// An interstitial on every (adsRatio + 1)-th return to the menu; 0 or less: none.
    int adsRatio = 0;

    bool operator==(const AdsElem&) const = default;
};

struct AdsTuning {
    std::vector<AdsElem> adsOnLevel;
    /// Seconds of real time before a video is ready, after the start and after each video.
    float loadSeconds = 1.5f;
    float rewardedSeconds = 5.f;
    /// Seconds before an interstitial may be closed.
    float interstitialSeconds = 3.f;
    /// Seconds the banner shows one house ad.
    float bannerSeconds = 20.f;

    /// A missing or broken file keeps the defaults; bad fields are logged by name.
    static AdsTuning Load(const std::filesystem::path& file);
    static const AdsTuning& Shared();
};

}  // namespace moo
