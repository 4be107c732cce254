// The rewards of a level's end as a player meets them, in the real scene, through the controls
// where they are drawn: a won level's extra coins doubled by a video and claimed; a lost level
// revived by a heart and by a video until every offer is closed, then "no thanks"; the end of an
// endless run with its record and its gems; and what the "Coin value" upgrade adds to a claim.

#include "bonuses/ChestBehaviour.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "orbs/OrbBehaviour.h"
#include "player/PlayerInvincibility.h"
#include "ui/UICollectExtraCoinsButton.h"
#include "ui/UIManager.h"
#include "ui/UIReviveButton.h"

#include "PlayedGameTest.h"

#include <cmath>
#include <string>

namespace moo::test {
namespace {

class RewardsFlowTest : public PlayedGameTest {
protected:
    RewardsFlowTest() : PlayedGameTest(5, *ShotsFolder() != 0) {}

    /// With shots asked for: the screen in English, German and Russian, then English again.
    void Shots(const std::string& name) {
        if (*ShotsFolder() == 0) return;
        for (const char* language : {"en", "de", "ru"}) {
            Localization::SetLanguage(language, Localization::EChoice::ThisRunOnly);
            Frames(3);
            Shot(std::string(language) + "_" + name);
        }
        Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly);
        Frames(3);
    }

    WalletManager& Wallet() { return *Manager().GetWalletManager(); }
    PlayerProgressionManager& Progression() { return *Manager().PlayerProgression(); }
    UIText* FieldOf(UIButton* button) {
        return button->GetComponent<UICollectExtraCoinsButton>()->coinVisualizationField.Get();
    }
    std::string Coins(int amount) { return "<sprite=0> " + std::to_string(amount); }

    /// Lets an orb come down on the cow, once orbs are out; the cow's x at that moment.
    float LoseTheLevel() {
        SceneObject* player = TheScene().FindWithTag("Player");
        finger.Press({270.f, 800.f});
        EXPECT_TRUE(FramesUntil([&] { return !TheScene().FindObjectsOfType<OrbBehaviour>().empty(); }, 10.f));
        OrbBehaviour* orb = TheScene().FindObjectsOfType<OrbBehaviour>().front();
        orb->Object().transform.SetPosition(player->transform.Position() + Vector3{0.f, 0.3f, 0.f});
        EXPECT_TRUE(FramesUntil([&] { return Phase() == EGameState::GameLost; }, 2.f));
        finger.Release();
        return player->transform.Position().x;
    }
    /// Back in play where the cow was lost, blinking; then the blinking ends on its own.
    void ExpectRevivedAt(float x) {
        ASSERT_EQ(Phase(), EGameState::Gameplay);
        SceneObject* player = TheScene().FindWithTag("Player");
        EXPECT_FLOAT_EQ(player->transform.Position().x, x);
        auto* invincibility = player->GetComponent<PlayerInvincibility>();
        EXPECT_TRUE(invincibility->IsActive());
        EXPECT_TRUE(FramesUntil([&] { return !invincibility->IsActive(); }, 3.f));
    }
    UIButton* Option(const char* name) { return Control("Level Lost", name); }
};

TEST_F(RewardsFlowTest, AWonLevelsExtraCoinsAreDoubledByAVideoAndClaimedExactly) {
    PlayFromTheMenu();
    AutoplayPlayer bot;
    ASSERT_TRUE(FramesUntil([&] { return Phase() != EGameState::Gameplay; }, 240.f, &bot));
    bot.Step();
    ASSERT_EQ(Phase(), EGameState::EndGame);
    // The coins still flying land in the counter first.
    Frames(240);
    ASSERT_TRUE(Shown("Level Won"));
    Shots("won");
    // What the screen shows is the level's tally when it came in (coins picked up later still
    // land in the counter themselves).
    UIButton* collect = Control("Level Won", "First");
    const int extra = collect->GetComponent<UICollectExtraCoinsButton>()->CoinToCollect();
    ASSERT_GT(extra, 0);
    EXPECT_LE(extra, Wallet().GetExtraCoinsCollected());
    EXPECT_EQ(FieldOf(collect)->text, Coins(extra));
    bool complete = false;
    for (const UIText* text : PanelNamed("Level Won")->Object().GetComponentsInChildren<UIText>())
        complete |= text->text == "100% completed";
    EXPECT_TRUE(complete);

    const int before = Wallet().FreeCurrency();
    Tap(Control("Level Won", "Double"));
    WatchVideo();
    // Twice the level's tally as it stands when the video ends.
    const int doubled = collect->GetComponent<UICollectExtraCoinsButton>()->CoinToCollect();
    EXPECT_EQ(doubled, 2 * Wallet().GetExtraCoinsCollected());
    EXPECT_GE(doubled, 2 * extra);
    EXPECT_EQ(FieldOf(collect)->text, Coins(doubled));
    EXPECT_EQ(Wallet().FreeCurrency(), before);  // a video only doubles what the claim will pay
    const int beforeClaim = Wallet().FreeCurrency();
    Tap(collect);
    EXPECT_EQ(Wallet().FreeCurrency(), beforeClaim + doubled);
    EXPECT_FALSE(collect->Object().ActiveInHierarchy());

    // Then on to the next level straight from here.
    Tap(Control("Level Won", "Next"));
    EXPECT_EQ(Progression().CurrentLevel(), 2);
    EXPECT_EQ(Phase(), EGameState::Gameplay);
}

TEST_F(RewardsFlowTest, ALostLevelIsRevivedByAHeartAndAVideoThenEveryOfferClosesAndNoThanksCountsTheLoss) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Wallet().SetExtraLives(1);
    Wallet().SetPremiumCurrency(0);
    PlayFromTheMenu();

    float x = LoseTheLevel();
    Frames(40);
    ASSERT_TRUE(Shown("Level Lost"));
    EXPECT_TRUE(Option("Heart")->Object().ActiveInHierarchy());
    EXPECT_FALSE(Option("Gems")->Object().ActiveInHierarchy());
    Shots("revive_heart");
    Tap(Option("Heart"));
    EXPECT_EQ(Wallet().ExtraLives(), 0);
    ExpectRevivedAt(x);

    x = LoseTheLevel();
    Frames(40);
    ASSERT_TRUE(Shown("Level Lost"));
    // No heart left: gems instead, closed while they do not pay for it.
    EXPECT_FALSE(Option("Heart")->Object().ActiveInHierarchy());
    EXPECT_TRUE(Option("Gems")->Object().ActiveInHierarchy());
    EXPECT_FALSE(Option("Gems")->IsInteractable());
    Tap(Option("Video"));
    WatchVideo();
    ExpectRevivedAt(x);

    // Now gems that would pay: the limit closes every offer all the same.
    Wallet().SetPremiumCurrency(1000);
    LoseTheLevel();
    Frames(40);
    ASSERT_TRUE(Shown("Level Lost"));
    EXPECT_FALSE(Option("Video")->IsInteractable());
    EXPECT_FALSE(Option("Gems")->IsInteractable());
    EXPECT_FALSE(Option("Heart")->Object().ActiveInHierarchy());
    EXPECT_EQ(Manager().GetUIManager()->reviveButton->CurrentRevives(), 2);
    Shots("revive_closed");

    const int extra = Wallet().GetExtraCoinsCollected();
    const int coins = Wallet().FreeCurrency();
    Tap(Option("No Thanks"));
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 3.f));
    EXPECT_EQ(Progression().ProgressionData().losedMatches, 1);
    EXPECT_EQ(Progression().CurrentLevel(), 1);
    EXPECT_EQ(Wallet().FreeCurrency(), coins + extra);
    EXPECT_EQ(Wallet().PremiumCurrency(), 1000);

    // The next run has its revives again.
    Tap(Control("Main Menu", "Play"));
    LoseTheLevel();
    Frames(40);
    EXPECT_TRUE(Option("Video")->IsInteractable());
    EXPECT_TRUE(Option("Gems")->IsInteractable());
}

TEST_F(RewardsFlowTest, TheBuiltInPlayerTakesTheRevivesItCanPayForThenSaysNoThanks) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Wallet().SetExtraLives(1);
    Wallet().SetPremiumCurrency(0);
    PlayFromTheMenu();
    AutoplayPlayer bot;
    auto* invincibility = TheScene().FindWithTag("Player")->GetComponent<PlayerInvincibility>();
    const UIReviveButton* revive = Manager().GetUIManager()->reviveButton.Get();
    for (int loss = 1; loss <= 3; ++loss) {
        SCOPED_TRACE(loss);
        ASSERT_TRUE(FramesUntil([&] { return !invincibility->IsActive(); }, 3.f));
        LoseTheLevel();
        for (int frame = 0; frame < 20 * 60 && Phase() == EGameState::GameLost; ++frame) {
            bot.Step();
            App().RunFrame();
        }
        // The free video first, then the heart; the third loss has nothing left to take.
        EXPECT_EQ(Wallet().ExtraLives(), loss == 1 ? 1 : 0);
        if (loss < 3) {
            EXPECT_EQ(Phase(), EGameState::Gameplay);
            EXPECT_TRUE(revive->RevidedWithAds());
            EXPECT_EQ(revive->CurrentRevives(), loss);
        }
    }
    EXPECT_EQ(Phase(), EGameState::MainMenu);
    EXPECT_EQ(Progression().ProgressionData().losedMatches, 1);
}

TEST_F(RewardsFlowTest, AnEndlessRunEndsOnItsRecordAndPaysItsCoinsAndGemsDoubled) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Progression().ForceNormalLevel(112);
    Manager().StartGame(static_cast<int>(GameManager::EGameMode::Endless));
    CloseExplanations();
    const int first = Manager().CurrentLevel();
    // A level cleared by shooting every orb down the moment it is there (the next is a boss's).
    for (int frame = 0; frame < 240 * 60 && Manager().CurrentLevel() < first + 1; ++frame) {
        for (OrbBehaviour* orb : TheScene().FindObjectsOfType<OrbBehaviour>())
            if (orb->Hp() > 0) orb->Damage(orb->Hp());
        Frames(1);
    }
    ASSERT_EQ(Manager().CurrentLevel(), first + 1);
    LoseTheLevel();
    Frames(40);
    Tap(Option("No Thanks"));
    Frames(40);
    ASSERT_TRUE(Shown("Endless Over"));
    Shots("endless_end");
    EXPECT_FALSE(Shown("Level Lost"));
    const UIPanel* end = PanelNamed("Endless Over");
    bool recordShown = false;
    bool bestShown = false;
    for (const UIText* text : end->Object().GetComponentsInChildren<UIText>()) {
        recordShown |= text->text == "New endless record!";
        bestShown |= text->text == "Best: level " + std::to_string(first + 1);
    }
    EXPECT_TRUE(recordShown);
    EXPECT_TRUE(bestShown);

    const int coins = Wallet().GetExtraCoinsCollected();
    const int gems = Wallet().GetExtraGemsCollected();
    ASSERT_GT(gems, 0);
    const int coinsBefore = Wallet().FreeCurrency();
    const int gemsBefore = Wallet().PremiumCurrency();
    UIButton* collect = Control("Endless Over", "First");
    EXPECT_EQ(collect->GetComponent<UICollectExtraCoinsButton>()->gemsVisualizationField->text,
              "<sprite=1> " + std::to_string(gems));
    Tap(Control("Endless Over", "Double"));
    WatchVideo();
    Tap(collect);
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 3.f));
    EXPECT_EQ(Wallet().FreeCurrency(), coinsBefore + 2 * coins);
    EXPECT_EQ(Wallet().PremiumCurrency(), gemsBefore + 2 * gems);
    EXPECT_EQ(Progression().ProgressionData().losedMatches, 0);  // endless losses are not counted
}

TEST_F(RewardsFlowTest, TheChestIsTakenDoubledByAVideo) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    ChestBehaviour* chest = Manager().GetUIManager()->chestBehaviour.Get();
    chest->CheckShow(5);
    EXPECT_TRUE(chest->IsPending());
    ASSERT_TRUE(FramesUntil([&] { return Shown("Chest Popup"); }, 3.f));
    Frames(30);
    Shots("chest");
    const int offered = chest->ChoosenPremium();
    ASSERT_GT(offered, 0);
    const int gems = Wallet().PremiumCurrency();
    Tap(Control("Chest Popup", "Double Button"));
    WatchVideo();
    EXPECT_EQ(Wallet().PremiumCurrency(), gems + 2 * offered);
    EXPECT_EQ(chest->ChoosenPremium(), 0);
    Frames(30);
    EXPECT_FALSE(Shown("Chest Popup"));
    EXPECT_FALSE(chest->IsPending());
}

TEST_F(RewardsFlowTest, TheCoinValueUpgradeRaisesALevelsClaim) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    const int picked = 40;
    int claims[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        if (run == 1)
            for (int step = 0; step < 5; ++step) Wallet().UpgradeCoinMultiplier(true);
        const float multiplier = Wallet().CoinMultiplier();
        Tap(Control("Main Menu", "Play"));
        CloseExplanations();
        ASSERT_EQ(Phase(), EGameState::Gameplay);
        // The same coins picked up in the same level, then the level is won.
        for (int coin = 0; coin < picked; ++coin) Wallet().CollectedCoin(1);
        Manager().ChangeState(EGameState::EndGame);
        Frames(40);
        UIButton* collect = Control("Level Won", "First");
        claims[run] = collect->GetComponent<UICollectExtraCoinsButton>()->CoinToCollect();
        EXPECT_EQ(claims[run], picked * static_cast<int>(std::ceil(multiplier)) * Wallet().CurrenLevelCoinMultiplier());
        const int before = Wallet().FreeCurrency();
        Tap(collect);
        EXPECT_EQ(Wallet().FreeCurrency(), before + claims[run]);
        Tap(Control("Level Won", "Menu"));
        ASSERT_EQ(Phase(), EGameState::MainMenu);
    }
    EXPECT_EQ(Wallet().CurrentCoinLevel(), 5);
    EXPECT_GT(claims[1], claims[0]);
}

}  // namespace
}  // namespace moo::test
