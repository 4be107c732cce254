/*
 * Builds the widgets for the house ads and for the consent panel, each on its own canvas, and
 * connects them to the components that run them. For the ads, the banner and the overlay are two
 * drawings of the same table of ads, gathered in the view's creatives list. The banner has to be
 * built first, because it creates the list entries that the overlay then completes by index. The
 * consent panel is separate: its buttons call straight into UIInitialConsent.
 */
#include "scene/AdsScreens.h"

#include "economy/EconomyTuning.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "scene/UIWidgets.h"
#include "services/AdsTuning.h"
#include "services/UIHouseAds.h"
#include "services/UIInitialConsent.h"

namespace moo {
namespace {

using namespace UIWidgets;

/// What each house ad shows: the art it promotes and its line.
struct HouseAd {
    // Names the look's scene object in both the banner and the overlay, and also identifies the
    // creative in the view.
    const char* name;
    const char* art;
    WordIDs line;
};

// The position in this table is also the index into the view's creatives, so both builders must
// walk it whole and in the same order.
constexpr HouseAd HouseAdsShown[] = {
    {"skin", "cow/golden/cow_full", WordIDs::HouseAdSkinID},
    {"endless", "ui/endless", WordIDs::HouseAdEndlessID},
    {"shop", "ui/shop", WordIDs::HouseAdShopID},
};

/// The strip at the bottom: on a dark plate, the art at the left, the line beside it, "Ad" at the right.
UIPanel& BuildBanner(SceneObject& canvas, UIHouseAds& view) {
    UIPanel* banner = Panel(canvas, "Ad Banner", UIPanel::EAnimation::SlideFromBottom);
    RectTransform* strip = banner->GetComponent<RectTransform>();
    strip->Anchor({0.5f, 0.f}, {0.f, 0.f}, {1080.f, AdsScreens::BannerHeight});
    // The strip takes the presses that land on it, as a banner does.
    banner->Object().AddComponent<UIImage>([](UIImage& i) { i.color = Color::FromBytes(38, 28, 74); });
    RectTransform* edge = Box(banner->Object(), "Edge", {0.5f, 1.f}, {}, {1080.f, 6.f});
    edge->Object().AddComponent<UIImage>([](UIImage& i) {
        i.color = Gold;
        // Purely decorative, so presses pass through it to the strip behind.
        i.raycastTarget = false;
    });
    for (std::size_t i = 0; i < std::size(HouseAdsShown); ++i) {
        const HouseAd& ad = HouseAdsShown[i];
        // Each look fills the whole strip at the same spot, so the looks are alternatives to one
        // another and not a row.
        RectTransform* look = Box(banner->Object(), ad.name, {0.5f, 0.5f}, {}, {1080.f, AdsScreens::BannerHeight});
        Picture(look->Object(), ad.art, {0.f, 0.5f}, {30.f, 0.f}, {110.f, 110.f});
        UIText* line = Label(look->Object(), 44.f, {0.f, 0.5f}, {165.f, 0.f}, {680.f, 110.f});
        line->color = Cream;
        line->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
        Localized(*line, ad.line);
        // The last field is the overlay's look, which stays null until BuildOverlay fills it in.
        view.creatives.push_back({ad.name, &look->Object(), nullptr});
    }
    NotePlate(banner->Object(), "Ad Tag", {1.f, 0.5f}, {-24.f, 0.f}, {200.f, 60.f}, 34.f, WordIDs::AdID);
    return *banner;
}

/// The full-screen video: the night sky, the logo, the house ad's art and line; "Ad" and the close
/// control at the top; the countdown and its bar at the bottom.
UIPanel& BuildOverlay(SceneObject& canvas, UIHouseAds& view) {
    UIPanel* overlay = Panel(canvas, "Ad Video", UIPanel::EAnimation::Fade);
    SceneObject& o = overlay->Object();
    o.AddComponent<UIImage>([](UIImage& i) { i.color = Night; });
    // The picture has a fixed size, so the plain Night colour behind it shows wherever the panel
    // reaches past 1080 by 1920.
    Picture(o, "background/moon/sky", {0.5f, 0.5f}, {}, {1080.f, 1920.f});
    Picture(o, "ui/logo", {0.5f, 1.f}, {0.f, -130.f}, {270.f, 270.f});
    for (std::size_t i = 0; i < std::size(HouseAdsShown); ++i) {
        const HouseAd& ad = HouseAdsShown[i];
        RectTransform* look = Box(o, ad.name, {0.5f, 0.5f}, {0.f, -40.f}, {1000.f, 1100.f});
        RectTransform* card = Card(look->Object(), "Card", {0.5f, 0.5f}, {}, {940.f, 1060.f});
        Picture(card->Object(), ad.art, {0.5f, 1.f}, {0.f, -90.f}, {560.f, 560.f});
        UIText* line = Label(card->Object(), 96.f, {0.5f, 0.f}, {0.f, 120.f}, {820.f, 300.f});
        line->color = Gold;
        Localized(*line, ad.line);
        // Relies on BuildBanner having pushed one creative for each table entry; with a shorter
        // list this index would run past its end.
        view.creatives[i].overlayLook = &look->Object();
    }
    NotePlate(o, "Ad Tag", {0.f, 1.f}, {40.f, -60.f}, {240.f, 70.f}, 42.f, WordIDs::AdID);
    UIButton* close = IconButton(o, "Close", "ui/close", {1.f, 1.f}, {-40.f, -40.f}, 130.f);
    close->cancels = true;
    UIText* countdown = Label(o, 64.f, {0.5f, 0.f}, {0.f, 150.f}, {900.f, 90.f});
    countdown->color = Cream;
    countdown->wrap = false;
    RectTransform* track = Box(o, "Time", {0.5f, 0.f}, {0.f, 90.f}, {900.f, 40.f});
    track->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/progress_frame";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 20.f;
        i.raycastTarget = false;
    });
    // Leaves a frame of 8 units on each side of the track: (900 - 884) / 2 across and (40 - 24) /
    // 2 down.
    RectTransform* fillBox = Box(track->Object(), "Fill", {0.5f, 0.5f}, {}, {884.f, 24.f});
    UIImage* fill = fillBox->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/progress_fill";
        // Filled lets the bar show a share of its sprite while the box keeps its size, so the
        // countdown needs no layout change.
        i.type = UIImage::EType::Filled;
        i.fillMethod = UIImage::EFillMethod::Horizontal;
        i.raycastTarget = false;
    });
    // The view gets its overlay parts here, which is why the caller can ignore the returned panel,
    // unlike the banner's.
    view.overlay = overlay;
    view.closeButton = close;
    view.countdownText = countdown;
    view.timeFill = fill;
    return *overlay;
}

}  // namespace

UIHouseAds& AdsScreens::BuildHouseAds(Scene& scene, const AdsTuning& tuning) {
    SceneObject& canvas = NewCanvas(scene, "Ads Canvas", 50);
    UIHouseAds* view =
        canvas.AddComponent<UIHouseAds>([&tuning](UIHouseAds& v) { v.bannerSeconds = tuning.bannerSeconds; });
    // Keep this order: the overlay completes the creatives that the banner adds.
    view->banner = &BuildBanner(canvas, *view);
    BuildOverlay(canvas, *view);
    return *view;
}

void AdsScreens::BuildConsent(Scene& scene, const ShopTuning& links) {
    SceneObject& canvas = NewCanvas(scene, "Consent Canvas", 45);
    UIPanel* panel = Panel(canvas, "Consent", UIPanel::EAnimation::Scale, true);
    // The texts hang from the card's top and the buttons stand on its bottom. The last text ends
    // at 570 + 220 = 790 from the top, and Accept begins at 1480 - 430 - 170 = 880, which leaves
    // 90 units between the two groups. Longer texts or another button have to fit in that gap.
    SceneObject& card = Card(panel->Object(), "Card", {0.5f, 0.5f}, {}, {900.f, 1480.f}, true)->Object();
    UIText* title = Label(card, 90.f, {0.5f, 1.f}, {0.f, -80.f}, {780.f, 130.f});
    title->color = Gold;
    Localized(*title, WordIDs::ConsentTitleID);
    UIText* text = Label(card, 46.f, {0.5f, 1.f}, {0.f, -230.f}, {780.f, 320.f});
    text->color = Cream;
    Localized(*text, WordIDs::ConsentTextID);
    UIText* choice = Label(card, 40.f, {0.5f, 1.f}, {0.f, -570.f}, {780.f, 220.f});
    choice->color = Cream;
    Localized(*choice, WordIDs::ConsentChoiceID);

    // One pointer serves all four buttons: each Button call overwrites it with its own caption, so
    // the matching Localized call must come before the next button is made.
    UIText* label = nullptr;
    UIButton* accept = Button(card, "Accept", "ui/button_green", {0.5f, 0.f}, {0.f, 430.f}, {660.f, 170.f}, &label);
    Localized(*label, WordIDs::AcceptID);
    UIButton* plain =
        Button(card, "Non-personalised", "ui/button_blue", {0.5f, 0.f}, {0.f, 280.f}, {660.f, 130.f}, &label);
    Localized(*label, WordIDs::NonPersonalisedAdsID);
    UIButton* terms = Button(card, "Terms", "ui/button_grey", {0.5f, 0.f}, {0.f, 160.f}, {660.f, 96.f}, &label);
    Localized(*label, WordIDs::TermsOfServiceID);
    UIButton* privacy = Button(card, "Privacy", "ui/button_grey", {0.5f, 0.f}, {0.f, 50.f}, {660.f, 96.f}, &label);
    Localized(*label, WordIDs::PrivacyPolicyID);

    UIInitialConsent* consent = canvas.AddComponent<UIInitialConsent>([&](UIInitialConsent& c) {
        c.m_termsOfServiceLink = links.termsLink;
        c.m_privacyPolicyLink = links.privacyLink;
        c.m_tosPopup = panel;
    });
    // The handlers keep a raw pointer to the consent component, which sits on the same canvas that
    // holds the buttons.
    accept->onClick.AddPersistent([consent] { consent->AcceptConsent(); });
    plain->onClick.AddPersistent([consent] { consent->AcceptNonPersonalisedConsent(); });
    terms->onClick.AddPersistent([consent] { consent->OpenToS(); });
    privacy->onClick.AddPersistent([consent] { consent->OpenPP(); });
}

}  // namespace moo
