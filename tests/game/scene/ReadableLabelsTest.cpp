// Every label of the menus, in every language, at the 540x960 design size: none is drawn below the
// readable floor, and none spills out of its box (a long word wraps, or its box is wide enough); with the
// larger text too.

#include "core/ComfortSettings.h"
#include "platform/render/RenderSystem.h"
#include "scene/UIWidgets.h"
#include "ui/SupportedLanguages.h"

#include "PlayedGameTest.h"

#include <cstdio>
#include <string>
#include <vector>

namespace moo::test {
namespace {

class ReadableLabelsTest : public PlayedGameTest, public ::testing::WithParamInterface<SupportedLanguages> {
protected:
    ReadableLabelsTest() : PlayedGameTest(3) {}

    /// Draws the frame and checks every label shown under the object.
    void ExpectReadable(SceneObject& root, const std::string& where) {
        App().Render().Render(TheScene());
        int checked = 0;
        for (UIText* text : root.GetComponentsInChildren<UIText>()) {
            if (!text->IsActiveAndEnabled() || text->text.empty() || text->color.a <= 0.f) continue;
            ++checked;
            const std::string label = where + " / " + text->Object().Name() + " \"" + text->text + "\"";
            EXPECT_GE(text->ResolvedFontSize(), UIWidgets::ReadableSize - 0.5f) << label;
            EXPECT_FALSE(text->Overflows()) << label;
            ++labels;
            if (text->ResolvedFontSize() > text->maxSize + 0.5f) ++grown;
        }
        EXPECT_GT(checked, 0) << where;
    }

    /// Shows a screen over the menu, waits for its animation, and checks it.
    void ExpectScreenReadable(const char* screen) {
        UIPanel* panel = PanelNamed(screen);
        ASSERT_NE(panel, nullptr) << screen;
        panel->Show();
        Frames(30);
        ExpectReadable(panel->Object(), screen);
        Shot(std::string(LanguageCode(GetParam())) + (UIText::TextScale() > 1.f ? "-larger-" : "-") + screen);
        panel->Hide();
        Frames(30);
    }

    /// Labels checked, and those drawn larger than their normal largest size.
    int labels = 0;
    int grown = 0;

    /// Every screen over the menu in the case's language.
    void ExpectEveryScreenReadable() {
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
        Localization::SetLanguage(LanguageCode(GetParam()), Localization::EChoice::ThisRunOnly);
        Frames(40);
        ExpectReadable(PanelNamed("Main Menu")->Object(), "Main Menu");
        for (const char* screen :
             {"Settings", "Comfort", "ShopPanel", "Locked Item", "Abilities", "Paused", "Level Won", "Level Lost"})
            ExpectScreenReadable(screen);

        // Each page of the skins, behind its tab.
        UIPanel* skins = PanelNamed("Skins");
        ASSERT_NE(skins, nullptr);
        skins->Show();
        Frames(30);
        std::vector<UIButton*> tabs;
        for (UIButton* button : skins->Object().GetComponentsInChildren<UIButton>(true))
            if (button->Object().Name() == "Tab") tabs.push_back(button);
        ASSERT_EQ(tabs.size(), 3u);
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            tabs[i]->onClick.Invoke();
            Frames(2);
            ExpectReadable(skins->Object(), "Skins tab " + std::to_string(i));
        }
    }
};

TEST_P(ReadableLabelsTest, EveryMenuLabelIsAtLeastTheFloorAndFitsItsBox) { ExpectEveryScreenReadable(); }

TEST_P(ReadableLabelsTest, WithLargerTextEveryMenuLabelStillFitsItsBox) {
    ComfortSettings::Set(EComfortOption::LargerText, true);
    ExpectEveryScreenReadable();
    // Where a box has no room for the larger size the label keeps to the size it had; most have room.
    EXPECT_GT(grown, labels / 2) << grown << " of " << labels << " labels are larger";
    std::printf("%d of %d labels larger\n", grown, labels);
}

TEST_P(ReadableLabelsTest, TheConsentPanelAndEveryHouseAdAreAtLeastTheFloorAndFitTheirBoxes) {
    ASSERT_TRUE(FramesUntil([&] { return Shown("Consent"); }, 5.f));
    Localization::SetLanguage(LanguageCode(GetParam()), Localization::EChoice::ThisRunOnly);
    Frames(40);
    ExpectReadable(PanelNamed("Consent")->Object(), "Consent");
    AnswerConsent();
    UIHouseAds* ads = TheScene().FindObjectsOfType<UIHouseAds>().at(0);
    for (std::size_t i = 0; i < ads->creatives.size(); ++i) {
        const std::string name = ads->creatives[i].name;
        ads->ShowBanner(i);
        Frames(30);
        ExpectReadable(ads->banner->Object(), "banner " + name);
        // Each kind of video, at its start and its end.
        for (UIHouseAds::EVideo kind : {UIHouseAds::EVideo::Rewarded, UIHouseAds::EVideo::Interstitial}) {
            ASSERT_TRUE(ads->ShowVideo(kind, i, 1.f, {}));
            Frames(30);
            ExpectReadable(ads->overlay->Object(), "video " + name);
            Frames(40);
            ExpectReadable(ads->overlay->Object(), "video end " + name);
            ads->Close();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ReadableLabelsTest, ::testing::ValuesIn(AllSupportedLanguages),
                         [](const auto& language) { return std::string(LanguageCode(language.param)); });

}  // namespace
}  // namespace moo::test
