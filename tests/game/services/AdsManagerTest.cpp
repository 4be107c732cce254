// The ads manager over the house ads: interstitial pacing by level range, the consent that gates the
// package, rewarded videos watched to the end against closed early, and the request log.

#include "game/core/GameFlowFixture.h"

#include "platform/core/TextFile.h"
#include "platform/core/Time.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "services/UIAdsButton.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace moo::test {
namespace {

// Drives the ads manager through returns to the menu, requests for a video and changes of consent,
// then checks what shows, what is stored and what the request log holds. A test that shows ads
// builds the scene first and attaches the house ads second. UseHouseAds() leaves a video loaded,
// so one can be asked for straight away, while UseHouseAds(false) withholds consent. Time moves
// only as the tests step it, so waits for a load or a countdown are written out: after a video
// closes, adsTuning.loadSeconds must pass before the next can show.
class AdsManagerTest : public GameFlowFixture {
protected:
    /// One return to the menu: 'x' when it brought an interstitial (closed once it may be, and the
    /// next one loaded), '-' otherwise.
    char ReturnToMenu() {
        manager->BackToMainMenu();
        if (!houseAds->IsShowing()) return '-';
        EXPECT_EQ(houseAds->Showing(), UIHouseAds::EVideo::Interstitial);
        // An interstitial refuses to close before its countdown ends, so the wait has to come
        // before the press.
        StepSeconds(adsTuning.interstitialSeconds);
        houseAds->closeButton->onClick.Invoke();
        EXPECT_FALSE(houseAds->IsShowing());
        // Without this wait the next due interstitial would find nothing loaded and be skipped,
        // and the patterns built from 'x' and '-' would no longer show the pacing alone.
        StepSeconds(adsTuning.loadSeconds);
        return 'x';
    }

    /// The request log, one JSON object a line.
    std::vector<nlohmann::json> Requests() const {
        // A log that was never written gives an empty list, because reading from a stream that
        // failed to open ends the loop at once. A line that is not whole JSON makes parse throw,
        // which fails the test.
        std::vector<nlohmann::json> lines;
        std::ifstream in(Paths::Data(HouseAdsPackage::LogFile));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    /// A rewarded video through the manager; the outcome once it closes.
    std::optional<bool> outcome;
    // The callback only sets outcome and nothing here clears it, so a test that asks more than
    // once must reset it first. An outcome still empty means the callback has not run, which
    // differs from false, a video closed early.
    void AskForVideo() {
        ads->TryRewardVideo([this](bool watched) { outcome = watched; });
    }
};

TEST_F(AdsManagerTest, TheRulesSortWithTheUnboundedLastAndTheFirstCoveringRuleApplies) {
    // A maxLevel of -1 means no upper bound. Sorted by plain value it would come first and cover
    // every level, hiding the rules for 10 and 30, so it has to sort last.
    std::vector<AdsElem> rules{{10, 0}, {-1, 3}, {30, 2}};
    AdsManager::SortRules(rules);
    EXPECT_EQ(rules, (std::vector<AdsElem>{{10, 0}, {30, 2}, {-1, 3}}));
    struct Case {
        int level;
        int ratio;
    };
    // The levels sit on both sides of each bound, which is inclusive: 10 still falls under {10,
    // 0}, 11 passes on to {30, 2}, and 31 is past both and reaches {-1, 3}.
    for (const Case& c : {Case{1, 0}, Case{10, 0}, Case{11, 2}, Case{30, 2}, Case{31, 3}, Case{1000, 3}}) {
        SCOPED_TRACE(c.level);
        const AdsElem* rule = AdsManager::RuleFor(rules, c.level);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->adsRatio, c.ratio);
    }
    // With no unbounded rule, a level past the last bound has no rule at all, so callers must
    // expect null, as they must for an empty list.
    EXPECT_EQ(AdsManager::RuleFor({{10, 1}}, 11), nullptr);
    EXPECT_EQ(AdsManager::RuleFor({}, 1), nullptr);
    // The game's own rules are those of the example, in the order written in content/.
    EXPECT_EQ(AdsTuning::Shared().adsOnLevel, (std::vector<AdsElem>{{10, 0}, {-1, 3}, {30, 2}}));
}

TEST_F(AdsManagerTest, InterstitialsArePacedOverTheReturnsToTheMenuByLevelRange) {
    struct Case {
        const char* name;
        std::vector<AdsElem> rules;
        int level;
        const char* shown;
    };
    // A ratio is the number of returns without an ad between two with one. With ratio 2 the first
    // return shows and sets the counter to 2, the next two run it down to 0, and the fourth shows
    // again: "x--x--x-". A ratio of 0 does not mean an ad on every return; it turns them off, just
    // as having no rule does.
    const std::vector<Case> cases{
        {"up to 10: never", {{10, 0}, {-1, 3}, {30, 2}}, 5, "--------"},
        {"11 to 30: every third", {{10, 0}, {-1, 3}, {30, 2}}, 15, "x--x--x-"},
        {"past 30: every fourth", {{10, 0}, {-1, 3}, {30, 2}}, 40, "x---x---"},
        {"no rules: never", {}, 40, "--------"},
    };
    StartGameScene();
    UseHouseAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter lives in the stored settings and would carry over from the case before. With
        // the key gone, the first return under a non-zero ratio shows at once.
        StoredSettings::DeleteKey(AdsManager::ADS_COUNTER);
        ads->adsOnLevel = c.rules;
        // The rules are assigned in the order of the content file, with the unbounded one in the
        // middle. Left unsorted, {-1, 3} would be met before {30, 2} and level 15 would get the
        // wrong pacing.
        AdsManager::SortRules(ads->adsOnLevel);
        SetNormalLevel(c.level);
        std::string shown;
        for (std::size_t i = 0; i < std::string(c.shown).size(); ++i) shown += ReturnToMenu();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(AdsManagerTest, AFirstReturnAtFifteenShowsAtOnceAndTheCountCarriesIntoTheNextRange) {
    StartGameScene();
    UseHouseAds();
    ads->adsOnLevel = {{10, 0}, {-1, 3}, {30, 2}};
    AdsManager::SortRules(ads->adsOnLevel);
    SetNormalLevel(15);
    EXPECT_EQ(ReturnToMenu(), 'x');
    // The fallback of -1 tells a missing key apart from a counter that has reached 0.
    EXPECT_EQ(StoredSettings::GetInt(AdsManager::ADS_COUNTER, -1), 2);
    EXPECT_EQ(ReturnToMenu(), '-');
    EXPECT_EQ(StoredSettings::GetInt(AdsManager::ADS_COUNTER, -1), 1);
    // Into the unbounded range: the one return still to go is run down first.
    SetNormalLevel(40);
    std::string shown;
    // The counter stands at 1 here. The first return takes it to 0 without an ad, the second shows
    // one and sets the counter to 3 from the new range, three more run that down, and the sixth
    // shows: "-x---x".
    for (int i = 0; i < 6; ++i) shown += ReturnToMenu();
    EXPECT_EQ(shown, "-x---x");
}

TEST_F(AdsManagerTest, AnInterstitialDueWithNoneReadyIsSkippedForAFullCycle) {
    StartGameScene();
    UseHouseAds();
    ads->adsOnLevel = {{-1, 1}};
    SetNormalLevel(3);
    AskForVideo();  // the loaded ad goes to a rewarded video: no interstitial is ready
    ASSERT_TRUE(houseAds->IsShowing());
    // The interstitial is due because no counter is stored yet, but the rewarded video holds the
    // screen and must not be replaced.
    manager->BackToMainMenu();
    EXPECT_EQ(houseAds->Showing(), UIHouseAds::EVideo::Rewarded);
    // The counter is set to the ratio although nothing was shown, so a missed interstitial is not
    // made up on the next return. That is why the first return below gives '-' and only the second
    // 'x'.
    EXPECT_EQ(StoredSettings::GetInt(AdsManager::ADS_COUNTER, -1), 1);
    WatchVideo();
    StepSeconds(adsTuning.loadSeconds);
    EXPECT_EQ(ReturnToMenu(), '-');
    EXPECT_EQ(ReturnToMenu(), 'x');
}

TEST_F(AdsManagerTest, WithoutConsentThePackageIsNeverStartedAndNothingIsShown) {
    StartGameScene();
    UseHouseAds(false);
    ads->adsOnLevel = {{-1, 1}};
    EXPECT_FALSE(ads->HasConsent());
    // Long enough for a video to load had the package been started, so the checks below cannot
    // pass merely because it was too early.
    StepSeconds(adsTuning.loadSeconds);
    manager->StartGame(0);
    manager->BackToMainMenu();  // two changes of mode and a due interstitial
    AskForVideo();
    StepFrames(5);
    EXPECT_FALSE(ads->Package()->IsStarted());
    EXPECT_FALSE(ads->RewardedVideoReady());
    EXPECT_FALSE(houseAds->IsBannerShown());
    EXPECT_FALSE(houseAds->IsShowing());
    // A request that cannot be served does not report a failure: the callback is not called at
    // all, with true or with false.
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(Requests().empty()) << "no request reaches the package";

    // Consent starts it: the banner at once, a video after the load.
    ads->AcceptConsent();
    EXPECT_TRUE(ads->HasConsent());
    EXPECT_EQ(StoredSettings::GetInt(AdsManager::USER_CONSENT), 1);
    EXPECT_TRUE(ads->Package()->IsStarted());
    EXPECT_TRUE(houseAds->IsBannerShown());
    EXPECT_FALSE(ads->RewardedVideoReady());
    StepSeconds(adsTuning.loadSeconds);
    EXPECT_TRUE(ads->RewardedVideoReady());

    // Accepting again starts the package again and keeps the key; the banner stays the one shown.
    const int banner = houseAds->BannerCreative();
    ads->AcceptConsent();
    EXPECT_TRUE(ads->HasConsent());
    EXPECT_EQ(houseAds->BannerCreative(), banner);
    EXPECT_TRUE(ads->RewardedVideoReady());
    std::vector<std::string> asked;
    for (const nlohmann::json& line : Requests()) asked.push_back(line.at("request"));
    // The log is read from its start, so it covers both acceptances. Each one writes consent, ccpa
    // and start, in that order; only the first is followed by a banner request, since the second
    // finds the banner already up. Loading a video leaves no line of its own.
    EXPECT_EQ(asked, (std::vector<std::string>{"consent", "ccpa", "start", "banner", "consent", "ccpa", "start"}));
}

TEST_F(AdsManagerTest, ConsentToNonPersonalisedAdsIsKeptAndEveryRequestIsLoggedUnderIt) {
    StartGameScene();
    UseHouseAds(false);
    ads->AcceptConsent(false);
    EXPECT_TRUE(ads->HasConsent());
    EXPECT_FALSE(HouseAdsPackage::PersonalisedConsent());
    EXPECT_FALSE(HouseAdsPackage::CCPAConsent());
    EXPECT_TRUE(houseAds->IsBannerShown());
    StepSeconds(adsTuning.loadSeconds);
    AskForVideo();
    WatchVideo();
    EXPECT_EQ(outcome, true);
    // Taken before consent is changed at the end of the test, so all of these lines were written
    // under the non-personalised choice.
    const std::vector<nlohmann::json> lines = Requests();
    ASSERT_EQ(lines.size(), 5u);
    for (const nlohmann::json& line : lines) {
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line.at("personalised"), false);
        EXPECT_TRUE(line.at("time").is_string());
    }
    EXPECT_EQ(lines[3].at("request"), "banner");
    EXPECT_EQ(lines[3].at("outcome"), "shown");
    EXPECT_EQ(lines[4].at("request"), "rewarded");
    EXPECT_EQ(lines[4].at("outcome"), "watched");
    EXPECT_TRUE(lines[4].at("creative").is_string());
    // Consent to personalised ads later is kept too.
    ads->AcceptConsent(true);
    EXPECT_TRUE(HouseAdsPackage::PersonalisedConsent());
    EXPECT_TRUE(HouseAdsPackage::CCPAConsent());
}

TEST_F(AdsManagerTest, ARewardedVideoWatchedToTheEndCountsAndOneClosedEarlyDoesNot) {
    StartGameScene();
    UseHouseAds();
    struct Case {
        const char* name;
        float watchedFor;  // share of the video before the close control is pressed
        bool watched;
    };
    for (const Case& c : {Case{"closed at once", 0.f, false}, Case{"closed just before the end", 0.95f, false},
                          Case{"watched to the end", 1.f, true}}) {
        SCOPED_TRACE(c.name);
        // Clears the result of the previous case; otherwise the check that nothing is reported
        // before closing would fail from the second case on.
        outcome.reset();
        AskForVideo();
        ASSERT_TRUE(houseAds->IsShowing());
        EXPECT_TRUE(houseAds->closeButton->interactable) << "a rewarded video may be closed at any time";
        // The share is turned into frames at 60 a second and cut to a whole number: 0.95 of a 20
        // second video is about 1140 frames.
        StepFrames(static_cast<int>(c.watchedFor * adsTuning.rewardedSeconds * 60.f));
        // The cast to whole frames may leave a fraction of the video unplayed, so the remainder is
        // stepped too before the video must count as finished.
        if (c.watched) StepSeconds(houseAds->SecondsLeft());
        EXPECT_EQ(houseAds->Finished(), c.watched);
        EXPECT_FALSE(outcome.has_value()) << "nothing before it is closed";
        houseAds->closeButton->onClick.Invoke();
        // An empty optional equals neither true nor false, so this also fails if closing did not
        // run the callback.
        EXPECT_EQ(outcome, c.watched);
        EXPECT_FALSE(houseAds->IsShowing());
        // The next one loads first.
        EXPECT_FALSE(ads->RewardedVideoReady());
        // Waiting here also readies the following case, which asserts that its video shows as soon
        // as it is asked for.
        StepSeconds(adsTuning.loadSeconds);
        EXPECT_TRUE(ads->RewardedVideoReady());
    }
}

TEST_F(AdsManagerTest, NoSecondVideoWhileOneShowsAndNothingWhenNoneIsReady) {
    StartGameScene();
    UseHouseAds(false);
    // Consent is given only now so that the package has just started and its first video is still
    // loading when the first request comes.
    ads->AcceptConsent();
    // Still loading: nothing happens, and the player may press again.
    AskForVideo();
    EXPECT_FALSE(houseAds->IsShowing());
    StepSeconds(adsTuning.loadSeconds);
    AskForVideo();
    ASSERT_TRUE(houseAds->IsShowing());
    int second = 0;
    ads->TryRewardVideo([&second](bool) { ++second; });
    ads->TryInterstitialVideo();
    EXPECT_EQ(houseAds->Showing(), UIHouseAds::EVideo::Rewarded);
    WatchVideo();
    EXPECT_EQ(outcome, true);
    // Checked after the first video has closed: the request made meanwhile was dropped, not queued
    // to run afterwards.
    EXPECT_EQ(second, 0) << "the second request was never shown";
}

TEST_F(AdsManagerTest, AnInterstitialClosesOnlyOnceItsCountdownEnds) {
    StartGameScene();
    UseHouseAds();
    ads->TryInterstitialVideo();
    ASSERT_TRUE(houseAds->IsShowing());
    EXPECT_FALSE(houseAds->closeButton->interactable);
    // Called directly, past the disabled button, to show that the refusal lies in Close itself and
    // not only in the button's state.
    houseAds->Close();
    EXPECT_TRUE(houseAds->IsShowing());
    StepSeconds(adsTuning.interstitialSeconds);
    EXPECT_TRUE(houseAds->closeButton->interactable);
    houseAds->closeButton->onClick.Invoke();
    EXPECT_FALSE(houseAds->IsShowing());
}

TEST_F(AdsManagerTest, ThePlayUnderAVideoStandsStillUntilItCloses) {
    StartGameScene();
    UseHouseAds();
    manager->StartGame(0);
    ads->TryInterstitialVideo();
    ASSERT_TRUE(houseAds->IsShowing());
    EXPECT_EQ(Time::TimeScale(), 0.f);
    // Scaled time is what the play runs on. Comparing it across the whole countdown shows that it
    // did not move at all, not just that the scale reads 0 at one moment.
    const double scaled = Time::ScaledTime();
    StepSeconds(adsTuning.interstitialSeconds);
    EXPECT_EQ(Time::ScaledTime(), scaled);
    EXPECT_TRUE(houseAds->Finished()) << "the countdown runs in real time";
    houseAds->Close();
    EXPECT_EQ(Time::TimeScale(), 1.f);
    // Paused under the ad: the pause keeps the time still once the ad is closed.
    StepSeconds(adsTuning.loadSeconds);
    AskForVideo();
    manager->ChangeState(EGameState::Pause);
    WatchVideo();
    // Closing must not simply put the scale back to 1, or the play would run on behind the pause.
    EXPECT_EQ(Time::TimeScale(), 0.f);
}

TEST_F(AdsManagerTest, TheBannerComesBackAtTheNextChangeOfMode) {
    StartGameScene();
    UseHouseAds();
    houseAds->banner->Hide();
    // Time alone does not bring the banner back: it is still hidden after a second, so the change
    // of mode below is what shows it.
    StepSeconds(1.f);
    ASSERT_FALSE(houseAds->IsBannerShown());
    manager->StartGame(0);
    EXPECT_TRUE(houseAds->IsBannerShown());
}

TEST_F(AdsManagerTest, TheAdsButtonRaisesFailOrCompletionAndItsResetOpensItAgain) {
    StartGameScene();
    UseHouseAds();
    UIAdsButton* adsButton = nullptr;
    {
        Scene::BuildScope build(*scene);
        SceneObject* o = scene->CreateObject("Video");
        o->AddComponent<RectTransform>();
        UIButton* button = o->AddComponent<UIButton>();
        adsButton = o->AddComponent<UIAdsButton>([button](UIAdsButton& a) { a.button = button; });
    }
    int completed = 0;
    int failed = 0;
    adsButton->onCompletion.Add([&] { ++completed; });
    adsButton->onFail.Add([&] { ++failed; });
    adsButton->TryRewardVideo();
    // Closed at once, the video counts as failed. The button must stay usable so that the player
    // can try again, whereas a completed video locks it until the scene is reset.
    houseAds->closeButton->onClick.Invoke();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(adsButton->button->interactable);
    // Pressed while the next one loads: nothing.
    adsButton->TryRewardVideo();
    EXPECT_FALSE(houseAds->IsShowing());
    StepSeconds(adsTuning.loadSeconds);
    adsButton->TryRewardVideo();
    WatchVideo();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(adsButton->button->interactable);
    manager->ResetScene();
    EXPECT_TRUE(adsButton->button->interactable);
}

TEST_F(AdsManagerTest, ABrokenRuleIsReportedAndKeepsItsDefault) {
    const std::filesystem::path file = dataDir / "ads.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file) << R"({"adsOnLevel": [{"maxLevel": 20, "adsRatio": "two"}], "loadSeconds": -4})";
    const AdsTuning tuning = AdsTuning::Load(file);
    // Only the broken value falls back: the rule keeps its maxLevel of 20, and "two" becomes the
    // default ratio of 0, which shows no interstitials. The negative loadSeconds likewise returns
    // to its default.
    EXPECT_EQ(tuning.adsOnLevel, (std::vector<AdsElem>{{20, 0}}));
    EXPECT_FLOAT_EQ(tuning.loadSeconds, AdsTuning{}.loadSeconds);
    std::ofstream(file) << "{ not json";
    // A file that does not parse still yields a usable tuning, with no rules and therefore no
    // interstitials.
    EXPECT_TRUE(AdsTuning::Load(file).adsOnLevel.empty());
}

}  // namespace
}  // namespace moo::test
