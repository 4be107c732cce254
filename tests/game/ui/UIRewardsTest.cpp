// The end-of-level reward widgets against the real wallet: the revive options and their limits,
// the claim buttons (plain, doubled, end-of-run with its video) and the completion percentage.

#include "game/core/GameFlowFixture.h"

#include "platform/ui/UIButton.h"
#include "services/UIAdsButton.h"
#include "ui/UICollectCoinButton.h"
#include "ui/UICollectExtraCoinsButton.h"
#include "ui/UICompletionPercentage.h"
#include "ui/UIInteractableBuyButton.h"
#include "ui/UIReviveButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace moo::test {
namespace {

// Runs the end-of-level reward widgets against the fixture's wallet and house ads, with each test
// starting in the GameLost state. BuildRevive and Claim build a widget and leave its parts in the
// fixture's pointers, which refer to the latest one built. A test then presses onClick, watches or
// closes the video, and reads back the wallet, the texts and the buttons' flags. The wallet
// outlives a single case, so tests that build widgets in a loop set or measure the balances anew
// and end a case with ResetScene.
class UIRewardsTest : public GameFlowFixture {
protected:
    void SetUp() override {
        StartGameScene();
        UseHouseAds();
        manager->ChangeState(EGameState::GameLost);
    }

    UIButton* NewButton(const char* name) {
        SceneObject* o = scene->CreateObject(name);
        o->AddComponent<RectTransform>();
        return o->AddComponent<UIButton>();
    }
    UIAdsButton* VideoButton() {
        UIButton* button = NewButton("Video");
        return button->Object().AddComponent<UIAdsButton>([button](UIAdsButton& a) { a.button = button; });
    }

    UIReviveButton* BuildRevive() {
        Scene::BuildScope build(*scene);
        adsButton = VideoButton();
        // Joins the click to the video. It captures this and not the pointer, so a press uses the
        // adsButton of the latest BuildRevive.
        adsButton->button->onClick.AddPersistent([this] { adsButton->TryRewardVideo(); });
        heart = NewButton("Heart");
        UIButton* gemButton = NewButton("Gems");
        gems = gemButton->Object().AddComponent<UIInteractableBuyButton>([&](UIInteractableBuyButton& b) {
            b.currencyType = ECurrency::Premium;
            b.buyButton = gemButton;
            // The gem cases of the revive table are built around this price: 24 is one short, 25
            // just enough, and 60 less one purchase leaves 35.
            b.SetCost(25);
        });
        return scene->CreateObject("Revive")->AddComponent<UIReviveButton>([&](UIReviveButton& r) {
            r.reviveWithAds = adsButton;
            r.reviveWithHearts = heart;
            r.reviveWithPremium = gems;
        });
    }

    // T has to be named by the caller, as it cannot be deduced from a lambda passed for the
    // std::function.
    template <class T>
    T* Claim(const std::function<void(T&)>& configure = {}) {
        Scene::BuildScope build(*scene);
        UIButton* button = NewButton("Claim");
        coinField = button->Object().CreateChild("Coins")->AddComponent<UIText>();
        gemField = button->Object().CreateChild("Gems")->AddComponent<UIText>();
        return button->Object().AddComponent<T>([&](T& c) {
            c.coinVisualizationField = coinField;
            c.gemsVisualizationField = gemField;
            c.coinText = "<sprite=0> {0}";
            // Runs last, so a test may override the fields above, and still within the
            // initialiser, so its amounts are there when the component wakes; the doubling at
            // creation depends on that. Without a configure the call is skipped, since an empty
            // std::function throws.
            if (configure) configure(c);
        });
    }

    UIAdsButton* adsButton = nullptr;
    UIButton* heart = nullptr;
    UIInteractableBuyButton* gems = nullptr;
    UIText* coinField = nullptr;
    UIText* gemField = nullptr;
};

TEST_F(UIRewardsTest, TheReviveOptionsFollowTheHeartsTheGemsAndTheRevivesUsed) {
    struct Case {
        const char* name;
        int hearts;
        int gems;
        /// The revives taken before the screen is looked at: v video, h heart, g gems.
        std::string taken;
        /// A hidden heart option keeps its interactable flag: it follows the revives left alone.
        bool videoOn, heartShown, heartOn, gemsShown, gemsOn;
        // What the wallet holds once the revives in taken are paid for.
        int heartsLeft, gemsLeft;
    };
    // The rows pin down these rules: two revives close every option, one video closes the video,
    // and the gem option stands in for the heart when no heart is left. In "hh", 3 hearts less 2
    // leave 1, so the heart is still shown but closed, and the video is closed without having been
    // used.
    const std::vector<Case> cases{
        {"a heart: heart and video", 1, 0, "", true, true, true, false, false, 1, 0},
        {"no heart, too few gems: only the video", 0, 24, "", true, false, true, true, false, 0, 24},
        {"no heart, enough gems", 0, 25, "", true, false, true, true, true, 0, 25},
        {"after a video the heart stays", 1, 0, "v", false, true, true, false, false, 1, 0},
        {"the last heart spent: gems instead", 1, 30, "h", true, false, true, true, true, 0, 30},
        {"video then heart: all closed", 1, 100, "vh", false, false, false, true, false, 0, 100},
        {"two hearts: closed after two", 3, 0, "hh", false, true, false, false, false, 1, 0},
        {"gems then video: all closed", 0, 60, "gv", false, false, false, true, false, 0, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIReviveButton* revive = BuildRevive();
        wallet->SetExtraLives(c.hearts);
        wallet->SetPremiumCurrency(c.gems);
        for (char way : c.taken) {
            // Each revive goes back to Gameplay, so the level has to be lost again before the next
            // one can be taken.
            manager->ChangeState(EGameState::GameLost);
            revive->HandleActivation();
            UIButton* option = way == 'v' ? adsButton->button.Get() : way == 'h' ? heart : gems->Button();
            // Invoke does not ask for the interactable flag, so the option is checked first. A row
            // that takes a closed way fails here instead of being counted as a revive.
            ASSERT_TRUE(option->interactable && option->Object().ActiveSelf()) << way;
            option->onClick.Invoke();
            if (way == 'v') {
                EXPECT_EQ(manager->CurrentPhase(), EGameState::GameLost) << "nothing before the video ends";
                WatchVideo();
                // The next video loads before a later case shows one.
                StepSeconds(adsTuning.loadSeconds);
            }
            EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);
        }
        manager->ChangeState(EGameState::GameLost);
        revive->HandleActivation();
        // One letter is one revive, so "vh" expects 2.
        EXPECT_EQ(revive->CurrentRevives(), static_cast<int>(c.taken.size()));
        EXPECT_EQ(adsButton->button->interactable, c.videoOn);
        EXPECT_EQ(heart->Object().ActiveSelf(), c.heartShown);
        EXPECT_EQ(heart->interactable, c.heartOn);
        EXPECT_EQ(gems->Object().ActiveSelf(), c.gemsShown);
        EXPECT_EQ(gems->Button()->interactable, c.gemsOn);
        EXPECT_EQ(wallet->ExtraLives(), c.heartsLeft);
        EXPECT_EQ(wallet->PremiumCurrency(), c.gemsLeft);

        // A scene reset gives the run its revives back.
        manager->ResetScene();
        // Lost once more after the reset, so that the options are looked at in the same state as
        // before and only the revive count differs.
        manager->ChangeState(EGameState::GameLost);
        revive->HandleActivation();
        EXPECT_EQ(revive->CurrentRevives(), 0);
        EXPECT_TRUE(adsButton->button->interactable);
        // Destroyed before the next case builds its own, so two revive widgets do not run side by
        // side. Its three buttons are objects of their own and stay in the scene.
        scene->Destroy(&revive->Object());
        StepFrame();
    }
}

TEST_F(UIRewardsTest, AVideoClosedEarlyRevivesNothingAndKeepsTheVideoOffer) {
    UIReviveButton* revive = BuildRevive();
    int failed = 0;
    adsButton->onFail.Add([&] { ++failed; });
    revive->HandleActivation();
    adsButton->button->onClick.Invoke();
    // Stops halfway, so the close button ends the video before its reward is due.
    StepSeconds(adsTuning.rewardedSeconds / 2.f);
    houseAds->closeButton->onClick.Invoke();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::GameLost);
    // Activated again to show that the failed attempt used up neither the run's revives nor its
    // one video.
    revive->HandleActivation();
    EXPECT_EQ(revive->CurrentRevives(), 0);
    EXPECT_FALSE(revive->RevidedWithAds());
    EXPECT_TRUE(adsButton->button->interactable);
}

TEST_F(UIRewardsTest, ADoubleButtonGiven150Credits300AndDoublesItsSceneAmountOnce) {
    auto* twice = Claim<UICollectDoubleCoinButton>([](UICollectDoubleCoinButton& c) {
        c.coinToCollect = 10;
        c.gemsToCollect = 3;
    });
    EXPECT_EQ(twice->CoinToCollect(), 20);
    EXPECT_EQ(twice->GemsToCollect(), 6);
    // The given amount replaces the 20 and is doubled by itself: 300 on top of the 1000 set below.
    // The gems are not touched and keep the 6 from creation.
    twice->SetCollectCoin(150);
    EXPECT_EQ(coinField->text, "<sprite=0> 300");
    wallet->SetFreeCurrency(1000);
    twice->Button()->onClick.Invoke();
    EXPECT_EQ(wallet->FreeCurrency(), 1300);
    EXPECT_EQ(wallet->PremiumCurrency(), 6);
    EXPECT_FALSE(twice->Button()->interactable);
}

TEST_F(UIRewardsTest, ASecondClickWithoutTheForcedDisableCreditsTheCoinsAgainButNoGems) {
    for (bool force : {false, true}) {
        SCOPED_TRACE(force);
        // The first pass leaves 3000 coins and 4 gems behind; from zero, the sums below are what
        // this pass credits.
        wallet->SetFreeCurrency(0);
        wallet->SetPremiumCurrency(0);
        auto* claim = Claim<UICollectCoinButton>([force](UICollectCoinButton& c) {
            c.coinToCollect = 1500;
            c.gemsToCollect = 4;
            c.forceNotInteractableAfterClick = force;
        });
        // Shortened for display only: the wallet is credited the full 1500 at each press.
        EXPECT_EQ(coinField->text, "<sprite=0> 1.5k");
        EXPECT_EQ(gemField->text, "4");
        claim->Button()->onClick.Invoke();
        EXPECT_EQ(claim->Button()->interactable, !force);
        claim->Button()->onClick.Invoke();  // a script's second press, whatever the look says
        // Two presses of 1500 in both passes, since shutting the button does not stop Invoke. The
        // 4 gems come from the first press alone.
        EXPECT_EQ(wallet->FreeCurrency(), 3000);
        EXPECT_EQ(wallet->PremiumCurrency(), 4);
        EXPECT_EQ(gemField->text, "4");  // the shown texts stay as they were
        manager->ResetScene();
        EXPECT_TRUE(claim->Button()->interactable);
    }
}

TEST_F(UIRewardsTest, AClaimNeverRunsTheBalancePastTheLargest) {
    // The claim and the balance each fit an int, but their sum of 4000000000 does not, so the
    // balance has to stop at the largest value.
    auto* claim = Claim<UICollectCoinButton>([](UICollectCoinButton& c) { c.coinToCollect = 2000000000; });
    wallet->SetFreeCurrency(2000000000);
    claim->Claim();
    EXPECT_EQ(wallet->FreeCurrency(), 2147483647);
}

TEST_F(UIRewardsTest, TheEndOfRunClaimShowsTheExtraCoinsAndTwiceThemAfterAWatchedVideo) {
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch);
        UIAdsButton* video = nullptr;
        {
            Scene::BuildScope build(*scene);
            video = VideoButton();
        }
        auto* claim = Claim<UICollectExtraCoinsButton>([video](UICollectExtraCoinsButton& c) { c.adsButton = video; });
        // How many of the thirty count as extra is left to the wallet, so the number is read back.
        // It must be above 0, or a single and a doubled claim would look the same.
        for (int coin = 0; coin < 30; ++coin) wallet->CollectedCoin(1);
        const int extra = wallet->GetExtraCoinsCollected();
        ASSERT_GT(extra, 0);
        // The claim was built before the coins were collected, so its text has to be brought up to
        // date.
        claim->Refresh();
        EXPECT_EQ(coinField->text, "<sprite=0> " + std::to_string(extra));
        // Taken just before the claim, so whatever the collecting or the first pass put into the
        // balance does not count.
        const int before = wallet->FreeCurrency();
        if (watch) {
            // The video needs its loading time before it can be shown.
            StepSeconds(adsTuning.loadSeconds);
            video->TryRewardVideo();
            WatchVideo();
            EXPECT_FALSE(video->button->interactable);
            EXPECT_EQ(coinField->text, "<sprite=0> " + std::to_string(2 * extra));
        }
        claim->Button()->onClick.Invoke();
        // The doubled text is also what is paid: with 10 extra coins, a watched video would credit
        // 20 and an unwatched one 10.
        EXPECT_EQ(wallet->FreeCurrency(), before + (watch ? 2 : 1) * extra);
        EXPECT_FALSE(claim->Button()->interactable);
        // The next run may claim and watch again.
        manager->ResetScene();
        EXPECT_TRUE(claim->Button()->interactable);
        EXPECT_TRUE(video->button->interactable);
        wallet->Refresh();
    }
}

TEST_F(UIRewardsTest, TheCompletionPercentageIsTruncatedAndTheWonLevelIsToppedUp) {
    struct Case {
        float value, maximum;
        const char* shown;
    };
    // 2 of 3 is 66.67 and 199 of 200 is 99.5; cut down to 66 and 99, they keep 100 for a full bar.
    // A maximum of 0 gives 0, with no division by zero.
    for (const Case& c : {Case{2, 3, "66"}, Case{1, 3, "33"}, Case{0, 3, "0"}, Case{0, 0, "0"}, Case{199, 200, "99"},
                          Case{3, 3, "100"}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(UICompletionPercentage::PercentageText(c.value, c.maximum), c.shown);
    }
    UIText* text = nullptr;
    UICompletionPercentage* completion = nullptr;
    {
        Scene::BuildScope build(*scene);
        SceneObject* o = scene->CreateObject("Completion");
        text = o->AddComponent<UIText>();
        completion = o->AddComponent<UICompletionPercentage>([&](UICompletionPercentage& p) {
            p.textField = text;
            p.wordID = WordIDs::CompletionPercentageID;
            // The same slider the hub fills, so BarValue also sees what the completion widget does
            // to it.
            p.progressionBar = bar->levelProgressionSlider;
        });
    }
    ui->InitProgressionBars(3);
    ui->UpdateProgressionBars(2);
    completion->Refresh();
    // Only the number is looked for, as the text may have words around it.
    EXPECT_NE(text->text.find("66"), std::string::npos) << text->text;
    EXPECT_EQ(BarValue(), 2);
    // The last step is never reported to the hub: the bar is still at 2 of 3 when the level ends.
    // After the state change and the refresh it stands at 3 and the text says 100.
    manager->ChangeState(EGameState::EndGame);
    completion->Refresh();
    EXPECT_NE(text->text.find("100"), std::string::npos) << text->text;
    EXPECT_EQ(BarValue(), 3);
}

}  // namespace
}  // namespace moo::test
