// Idle earnings and trophies in the real scene, through the controls with a scripted finger: a
// return after a long absence collects the idle coins doubled; the trophy panel from the menu shows
// a row move on after a win; a reached step is announced. The words of the popup and the panel fit
// their boxes in German and Russian. With MOO_UI_SHOTS set to a folder, each screen is saved there.

#include "economy/IdleSystem.h"
#include "economy/PlayerPrefInfo.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/UnlockSystem.h"
#include "economy/WalletManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UISlider.h"
#include "ui/TrophyComponent.h"
#include "ui/UIAchievementPopup.h"
#include "ui/UICollectCoinButton.h"
#include "ui/UIManager.h"
#include "ui/UISkinButton.h"
#include "ui/UITrophyComponent.h"
#include "ui/UITrophyPanel.h"

#include "PlayedGameTest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace moo::test {
namespace {

using namespace std::chrono_literals;

/// Last seen two days ago: longer than the counted absence.
void AwayTwoDays() {
    StoredSettings::SetString(PlayerPrefInfo::IdleDate,
                              PlayerPrefInfo::ToBinDate(std::chrono::system_clock::now() - 48h));
    StoredSettings::Close();
}

class IdleAndTrophiesTest : public PlayedGameTest {
protected:
    // Drawn, so that the labels have sized themselves to their boxes.
    IdleAndTrophiesTest() : PlayedGameTest(7, true, &AwayTwoDays) {}

    int Coins() { return Manager().GetWalletManager()->FreeCurrency(); }
    UITrophyPanel& Trophies() { return *TheScene().FindObjectsOfType<UITrophyPanel>(true).at(0); }
    UITrophyComponent* Row(EUnlockType type) {
        for (UITrophyComponent* row : Trophies().Rows())
            if (row->Trophy()->UnlockType == type) return row;
        return nullptr;
    }
    /// Every label of the screen at a size above its least: nothing cut or squeezed past reading.
    void ExpectWordsFit(const char* screen, const char* language) {
        for (UIText* text : PanelNamed(screen)->Object().GetComponentsInChildren<UIText>()) {
            if (text->text.empty() || !text->autoSize) continue;
            EXPECT_GT(text->ResolvedFontSize(), text->minSize)
                << language << " " << screen << ": \"" << text->text << "\" does not fit its box";
        }
    }
    void OpenTrophies() {
        Tap(Control("Main Menu", "Trophies"));
        ASSERT_TRUE(FramesUntil([&] { return Shown("Trophies"); }, 2.f));
        Frames(30);
    }
    void CloseTrophies() {
        Tap(Control("Trophies", "Close"));
        ASSERT_TRUE(FramesUntil([&] { return !Shown("Trophies"); }, 2.f));
    }
};

TEST_F(IdleAndTrophiesTest, BackAfterTwoDaysTheIdleCoinsAreCollectedDoubled) {
    ASSERT_TRUE(FramesUntil([&] { return Shown("Idle Popup"); }, 2.f));
    Frames(30);
    Shot("en_idle");
    // The counted absence is 8 hours: 240 coins at the first idle multiplier, 480 doubled.
    UIButton* doubled = Control("Idle Popup", "Collect Double");
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(Control("Idle Popup", "Collect")->GetComponent<UICollectCoinButton>()->CoinToCollect(), 240);
    EXPECT_EQ(doubled->GetComponent<UICollectCoinButton>()->CoinToCollect(), 480);
    const auto labels = doubled->Object().GetComponentsInChildren<UIText>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](UIText* t) { return t->text == "<sprite=0> 480"; }));
    // The moment is moved on with the offer: a game killed now offers nothing at the next start.
    EXPECT_LT(TheScene().FindObjectsOfType<IdleSystem>().at(0)->MinutesAway(), 1.0);

    const int before = Coins();
    Tap(doubled);
    WatchVideo();
    EXPECT_EQ(Coins(), before + 480);
    ASSERT_TRUE(FramesUntil([&] { return !Shown("Idle Popup"); }, 2.f));

    // The same offer in German and Russian, its words in their boxes.
    for (const char* language : {"de", "ru"}) {
        Localization::SetLanguage(language, Localization::EChoice::ThisRunOnly);
        // Three hours exactly, on a clock that stands still: 90 coins.
        IdleSystem* idle = TheScene().FindObjectsOfType<IdleSystem>().at(0);
        const auto moment = std::chrono::system_clock::now();
        idle->now = [moment] { return moment; };
        StoredSettings::SetString(PlayerPrefInfo::IdleDate, PlayerPrefInfo::ToBinDate(moment - 3h));
        EXPECT_EQ(idle->EvaluateAbsence(), 90);
        ASSERT_TRUE(FramesUntil([&] { return Shown("Idle Popup"); }, 2.f));
        Frames(30);
        Shot(std::string(language) + "_idle");
        ExpectWordsFit("Idle Popup", language);
        Tap(Control("Idle Popup", "Collect"));
        ASSERT_TRUE(FramesUntil([&] { return !Shown("Idle Popup"); }, 2.f));
    }
}

TEST_F(IdleAndTrophiesTest, TheBuiltInPlayerCollectsTheIdleCoinsDoubledBeforeItPlays) {
    int most = 0;
    Manager().GetWalletManager()->OnFreeValueChange.Add([&most](int coins) { most = std::max(most, coins); });
    AutoplayPlayer bot;
    ASSERT_TRUE(FramesUntil(
        [&] {
            bot.Step();
            return Phase() == EGameState::Gameplay;
        },
        10.f));
    EXPECT_EQ(most, 480);
    EXPECT_FALSE(Shown("Idle Popup"));
}

TEST_F(IdleAndTrophiesTest, TheTrophyPanelShowsARowMoveOnAfterAWin) {
    ASSERT_TRUE(FramesUntil([&] { return Shown("Idle Popup"); }, 2.f));
    Tap(Control("Idle Popup", "Collect"));
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Frames(40);

    OpenTrophies();
    Shot("en_trophies");
    const std::size_t rows = Trophies().Rows().size();
    EXPECT_EQ(rows, 12u);
    UITrophyComponent* won = Row(EUnlockType::MatchesWon);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->sliderText->text, "0/5");
    EXPECT_EQ(won->descriptionText->text, "Win 5 levels");
    EXPECT_FLOAT_EQ(won->levelSlider->Value(), 0.f);
    CloseTrophies();

    // A level played and won.
    PlayFromTheMenu();
    WinAndBackToTheMenu();
    CloseExplanations();
    Frames(40);

    OpenTrophies();
    EXPECT_EQ(Trophies().Rows().size(), rows);  // made once
    EXPECT_EQ(won->sliderText->text, "1/5");
    EXPECT_FLOAT_EQ(won->levelSlider->Value(), 0.2f);
    UITrophyComponent* reached = Row(EUnlockType::ReachLevel);
    EXPECT_EQ(reached->sliderText->text, "2/10");
    CloseTrophies();

    Localization::SetLanguage("de", Localization::EChoice::ThisRunOnly);
    OpenTrophies();
    Shot("de_trophies");
    EXPECT_EQ(won->descriptionText->text, "Gewinne 5 Level");
    ExpectWordsFit("Trophies", "de");
    CloseTrophies();
    Localization::SetLanguage("ru", Localization::EChoice::ThisRunOnly);
    OpenTrophies();
    ExpectWordsFit("Trophies", "ru");
    CloseTrophies();

    // Far on: every step of a trophy reached, and the last but one of another.
    PlayerProgressionManager& progression = *Manager().PlayerProgression();
    PlayerProgression record = progression.ProgressionData();
    record.normalLevel = 260;
    record.totCollectedCoins = 60000;
    progression.SetProgressionData(record);
    Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly);
    OpenTrophies();
    Shot("en_trophies_far_on");
    EXPECT_EQ(reached->sliderText->text, "Completed!");
    EXPECT_FALSE(reached->levelSlider->Object().ActiveSelf());
    EXPECT_EQ(reached->descriptionText->text, "Reach level 200");
    EXPECT_EQ(won->sliderText->text, "259/500");
    EXPECT_EQ(won->CurrentIndex(), 4);
}

TEST_F(IdleAndTrophiesTest, AStepReachedIsAnnounced) {
    ASSERT_TRUE(FramesUntil([&] { return Shown("Idle Popup"); }, 2.f));
    Tap(Control("Idle Popup", "Collect"));
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    UIAchievementPopup* popup = Manager().GetUIManager()->achievementPopup.Get();
    UIPanel* notice = popup->GetComponentInChildren<UIPanel>(true);
    // Orbs destroyed: 99 is short of the first step, 100 reaches it, 150 reaches nothing new.
    UnlockSystem& unlocks = *UnlockSystem::Instance();
    unlocks.UpdateAchievements(EUnlockType::OrbDestroyed, 99);
    Frames(2);
    EXPECT_FALSE(notice->IsVisible());
    unlocks.UpdateAchievements(EUnlockType::OrbDestroyed, 100);
    Frames(20);
    EXPECT_TRUE(notice->IsVisible());
    EXPECT_EQ(popup->textField->text, "Destroy 100 orbs");
    Shot("en_achievement");
    ASSERT_TRUE(FramesUntil([&] { return !notice->IsVisible(); }, 5.f));
    unlocks.UpdateAchievements(EUnlockType::OrbDestroyed, 150);
    Frames(2);
    EXPECT_FALSE(notice->IsVisible());

    Localization::SetLanguage("de", Localization::EChoice::ThisRunOnly);
    unlocks.UpdateAchievements(EUnlockType::OrbDestroyed, 1000);
    Frames(20);
    EXPECT_TRUE(notice->IsVisible());
    EXPECT_EQ(popup->textField->text, "Zerstöre 1k Kugeln");
    Shot("de_achievement");

    // An unlock goes to the analytics under its skin button's name, without "_Buttons".
    unlocks.UnlockAndSave(0);
    std::string button = unlocks.unlockables[0].linkedButton;
    if (const auto at = button.find("_Buttons"); at != std::string::npos) button.erase(at, 8);
    std::ifstream events(dataDir / "analytics.jsonl");
    std::string line;
    bool recorded = false;
    while (std::getline(events, line)) {
        const auto event = nlohmann::json::parse(line);
        recorded =
            recorded || (event["event"] == "unlockItem" && event["parameters"] == nlohmann::json{{"itemName", button}});
    }
    EXPECT_TRUE(recorded) << button;
}

}  // namespace
}  // namespace moo::test
