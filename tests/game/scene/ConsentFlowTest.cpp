// The ads consent of a new player in the real game: the panel comes up once, one frame after the
// first start, and its answer is kept across a restart; declining personalised ads still plays,
// with the choice recorded. With MOO_UI_SHOTS set, the consent panel, the banner, a rewarded video
// and an interstitial are saved as pictures.

#include "economy/PlayerProgressionManager.h"
#include "platform/storage/StoredSettings.h"
#include "services/HouseAdsPackage.h"

#include "PlayedGameTest.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>

namespace moo::test {
namespace {

class ConsentFlowTest : public PlayedGameTest {
protected:
    ConsentFlowTest() : PlayedGameTest(4, *ShotsFolder() != 0) {}

    /// The game closed and started again on the same data folder.
    void Restart() {
        game.reset();
        GameServices::Instance().Shutdown();
        GameState::Reset(4);
        Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly);
        ApplicationSettings settings = HeadlessGame::Settings();
        settings.drawFrames = *ShotsFolder() != 0;
        game = std::make_unique<HeadlessGame>(settings);
    }

    /// Frames of the first seconds of a start, and whether the consent panel was seen in any of them.
    bool ConsentSeenWithin(int frames) {
        bool seen = false;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            seen |= Shown("Consent");
        }
        return seen;
    }

    AdsManager& Ads() { return *Manager().GetAdsManager(); }
    UIHouseAds& HouseAds() { return *TheScene().FindObjectsOfType<UIHouseAds>().at(0); }

    /// A rewarded video asked for, watched, and its outcome.
    std::optional<bool> WatchARewardedVideo() {
        std::optional<bool> outcome;
        Ads().TryRewardVideo([&outcome](bool watched) { outcome = watched; });
        Frames(40);
        Shot("rewarded_video");
        WatchVideo();
        return outcome;
    }
};

TEST_F(ConsentFlowTest, AFreshDataFolderAsksOnceAndTheAnswerIsKeptAcrossARestart) {
    // Not in the first frame: one frame after the start.
    Frames(1);
    EXPECT_FALSE(Shown("Consent"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("Consent"); }, 1.f));
    EXPECT_FALSE(Ads().Package()->IsStarted()) << "the package waits for the answer";
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Frames(30);
    Shot("consent");
    EXPECT_TRUE(Shown("Consent")) << "it waits for an answer";
    AnswerConsent();
    EXPECT_TRUE(HouseAds().IsBannerShown());
    EXPECT_TRUE(HouseAdsPackage::PersonalisedConsent());
    Frames(30);
    Shot("banner");
    EXPECT_EQ(WatchARewardedVideo(), true);

    Restart();
    EXPECT_FALSE(ConsentSeenWithin(300)) << "answered once, never asked again";
    EXPECT_TRUE(Ads().HasConsent());
    EXPECT_TRUE(Ads().Package()->IsStarted());
    EXPECT_TRUE(HouseAds().IsBannerShown());
    EXPECT_TRUE(HouseAdsPackage::PersonalisedConsent());
}

TEST_F(ConsentFlowTest, UnansweredItIsAskedAgainAtTheNextStart) {
    ASSERT_TRUE(FramesUntil([&] { return Shown("Consent"); }, 1.f));
    Restart();
    EXPECT_TRUE(ConsentSeenWithin(60));
    EXPECT_FALSE(Ads().Package()->IsStarted());
}

TEST_F(ConsentFlowTest, DecliningPersonalisedAdsStillPlaysWithTheChoiceRecorded) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    AnswerConsent("Non-personalised");
    EXPECT_TRUE(Ads().HasConsent());
    EXPECT_FALSE(HouseAdsPackage::PersonalisedConsent());
    EXPECT_FALSE(HouseAdsPackage::CCPAConsent());
    EXPECT_TRUE(HouseAds().IsBannerShown());
    EXPECT_EQ(WatchARewardedVideo(), true);

    // An interstitial on the way back to the menu, from the level where they begin.
    Manager().PlayerProgression()->ForceNormalLevel(15);
    ASSERT_TRUE(FramesUntil([&] { return Ads().RewardedVideoReady(); }, 3.f));
    StoredSettings::DeleteKey(AdsManager::ADS_COUNTER);
    Manager().BackToMainMenu();
    ASSERT_TRUE(Shown("Ad Video"));
    EXPECT_EQ(HouseAds().Showing(), UIHouseAds::EVideo::Interstitial);
    Frames(40);
    Shot("interstitial");
    WatchVideo();

    Restart();
    EXPECT_FALSE(ConsentSeenWithin(120));
    EXPECT_FALSE(HouseAdsPackage::PersonalisedConsent()) << "the choice is kept";
    std::ifstream log(Paths::Data(HouseAdsPackage::LogFile));
    int lines = 0;
    for (std::string line; std::getline(log, line); ++lines)
        EXPECT_EQ(nlohmann::json::parse(line).at("personalised"), false) << line;
    EXPECT_GE(lines, 6);
}

}  // namespace
}  // namespace moo::test
