#pragma once
// The ads on screen: the house ads' banner strip and video overlay, and the consent panel of the
// first start, on canvases above every other screen.

namespace moo {

class Scene;
class UIHouseAds;
struct AdsTuning;
struct ShopTuning;

namespace AdsScreens {

/// The banner strip's height at the bottom of the screen, in canvas units.
inline constexpr float BannerHeight = 130.f;

/// The banner and the overlay with a look for each house ad; the view the house package draws with.
UIHouseAds& BuildHouseAds(Scene& scene, const AdsTuning& tuning);
/// The consent panel, with the terms and privacy links of the shop's tuning.
void BuildConsent(Scene& scene, const ShopTuning& links);

}  // namespace AdsScreens
}  // namespace moo
