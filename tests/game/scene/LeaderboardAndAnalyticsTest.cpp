// The real game's services: the menu's leaderboard entry opens the local scores of each mode (in every
// language, fitting their boxes), signs in first when signed out, and the scene's moments reach the
// analytics file. With MOO_UI_SHOTS set to a folder, the screen is saved there as a PNG.

#include "bonuses/ChestBehaviour.h"
#include "economy/SkinManager.h"
#include "economy/UnlockSystem.h"
#include "platform/services/AnalyticsService.h"
#include "scene/UIWidgets.h"
#include "ui/SupportedLanguages.h"
#include "ui/UILeaderboardPanel.h"

#include "PlayedGameTest.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace moo::test {
namespace {

using Json = nlohmann::json;

// Reads the whole file afresh on each call and parses one JSON object per line, so the events come
// back in the order they were written. A file that can't be opened gives an empty list. A line
// that isn't valid JSON, a blank one included, makes the parse throw and fails the test.
std::vector<Json> AnalyticsEvents() {
    std::vector<Json> events;
    std::ifstream in(Paths::Data("analytics.jsonl"));
    for (std::string line; std::getline(in, line);) events.push_back(Json::parse(line));
    return events;
}

// Each object must have an "event" key: the const operator[] does not add a missing one, and using
// it on an absent key is not allowed.
int Count(const std::vector<Json>& events, const std::string& name) {
    int n = 0;
    for (const Json& e : events) n += e["event"] == name ? 1 : 0;
    return n;
}

// Serves two suites. The TEST_P below runs once per language, while the TEST_F tests reach the
// same class through the LeaderboardSignInTest alias, which keeps plain and parameterised tests in
// separately named suites. GetParam() has a value only in the former, so shared helpers here must
// not call it.
class LeaderboardScreenTest : public PlayedGameTest, public ::testing::WithParamInterface<SupportedLanguages> {
protected:
    // The second argument is true when the folder name is not empty: an empty C string starts with
    // its terminator, which compares equal to 0.
    LeaderboardScreenTest() : PlayedGameTest(4, *ShotsFolder() != 0) {}

    UILeaderboardPanel& Screen() { return *TheScene().FindObjectOfType<UILeaderboardPanel>(true); }
    /// Menu up and the analytics' check back (it runs on a thread of its own).
    void ToTheMenu() {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
        ASSERT_TRUE(FramesUntil([] { return !AnalyticsService::Instance().Checking(); }, 5.f));
    }
};

// Reports one score per mode before the screen opens, then checks each board against the same
// Localize calls the current language gives, so no translated text is written out here.
TEST_P(LeaderboardScreenTest, TheMenuEntryShowsEachModesScoresAndThePlayersBestInItsBoxes) {
    ToTheMenu();
    GameServices& services = GameServices::Instance();
    ASSERT_TRUE(services.IsAuthenticated()) << "signed in at start-up";
    // The two modes get different scores, so a board showing the other mode's list would be
    // noticed.
    Manager().ReportScore(12, GameManager::LeaderboardType::Normal);
    Manager().ReportScore(3, GameManager::LeaderboardType::Endless);
    Localization::SetLanguage(LanguageCode(GetParam()), Localization::EChoice::ThisRunOnly);
    Frames(40);
    Tap(Control("Main Menu", "Leaderboard"));
    Frames(40);
    ASSERT_TRUE(Shown("Leaderboard"));

    const auto& boards = Screen().boards;
    ASSERT_EQ(boards.size(), 2u);
    // Matched to the boards by index, which also fixes their order: Normal first, Endless second.
    const std::pair<GameManager::LeaderboardType, int> expected[] = {{GameManager::LeaderboardType::Normal, 12},
                                                                     {GameManager::LeaderboardType::Endless, 3}};
    for (std::size_t b = 0; b < boards.size(); ++b) {
        const auto& board = boards[b];
        EXPECT_EQ(board.type, expected[b].first);
        // Has to stop the test when it fails, since rows[0] is read straight after.
        ASSERT_FALSE(board.rows.empty());
        EXPECT_TRUE(board.rows[0].root->ActiveInHierarchy());
        EXPECT_EQ(board.rows[0].rank->text, "1");
        EXPECT_EQ(board.rows[0].name->text, services.playerName);
        EXPECT_EQ(board.rows[0].score->text, Localize(WordIDs::LevelID, expected[b].second));
        // Only one score was reported per mode, so the rows after the first have nothing to show
        // and must be hidden.
        for (std::size_t r = 1; r < board.rows.size(); ++r) EXPECT_FALSE(board.rows[r].root->ActiveInHierarchy());
        EXPECT_FALSE(board.empty->ActiveInHierarchy());
        EXPECT_EQ(board.best->text, Localize(WordIDs::LeaderboardBestID, expected[b].second));
    }
    // Every word shown is at least the readable size and stays in its box.
    App().Render().Render(TheScene());
    // Counts the texts really examined, so that the loop can't pass by finding nothing to check.
    int checked = 0;
    for (UIText* text : PanelNamed("Leaderboard")->Object().GetComponentsInChildren<UIText>()) {
        if (!text->IsActiveAndEnabled() || text->text.empty()) continue;
        ++checked;
        // Half a unit of slack is allowed below the readable size.
        EXPECT_GE(text->ResolvedFontSize(), UIWidgets::ReadableSize - 0.5f) << text->text;
        EXPECT_FALSE(text->Overflows()) << text->text;
    }
    // Two boards with a rank, a name, a score and a best line give 2 x 4 = 8 texts; the ninth
    // means that at least one text outside those is shown and checked too.
    EXPECT_GE(checked, 9);
    // The language code is part of the name, so the runs don't overwrite each other's picture.
    Shot(std::string(LanguageCode(GetParam())) + "_leaderboard");

    Tap(Control("Leaderboard", "Close"));
    Frames(40);
    EXPECT_FALSE(Shown("Leaderboard"));
    EXPECT_TRUE(Shown("Main Menu"));
}

// The language code becomes the end of the test's name. GoogleTest wants these unique and made of
// letters, digits and underscores, so a code with a hyphen would not do.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LeaderboardScreenTest, ::testing::ValuesIn(AllSupportedLanguages),
                         [](const auto& language) { return std::string(LanguageCode(language.param)); });

using LeaderboardSignInTest = LeaderboardScreenTest;

// The first tap only signs in and the second opens the screen. In between, the score reported
// while signed out must not have turned up.
TEST_F(LeaderboardSignInTest, SignedOutTheEntrySignsInWithoutOpeningAndOpensTheNextTime) {
    ToTheMenu();
    GameServices& services = GameServices::Instance();
    services.Shutdown();                                             // signed out
    Manager().ReportScore(9, GameManager::LeaderboardType::Normal);  // not kept: signed out
    Tap(Control("Main Menu", "Leaderboard"));
    Frames(30);
    EXPECT_FALSE(Shown("Leaderboard"));
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(services.Best("moo.normal"), 0);
    // Each start of the game services is reported: at start-up, and by this sign-in.
    EXPECT_EQ(Count(AnalyticsEvents(), "onShowLeaderboard"), 2);
    Tap(Control("Main Menu", "Leaderboard"));
    Frames(30);
    EXPECT_TRUE(Shown("Leaderboard"));
    // Board 0 is the Normal one, the mode whose score was reported while signed out. With no score
    // it shows its empty note and hides the best line.
    EXPECT_TRUE(Screen().boards[0].empty->ActiveInHierarchy()) << "no score yet";
    EXPECT_FALSE(Screen().boards[0].best->Object().ActiveInHierarchy());
    Shot("en_leaderboard_empty");
}

// Triggers three moments directly on the scene's objects, without the controls, then reads the
// file once and checks what each one left there.
TEST_F(LeaderboardSignInTest, TheScenesChestUnlocksAndBackgroundsReachTheAnalytics) {
    ToTheMenu();
    ChestBehaviour* chest = TheScene().FindObjectOfType<ChestBehaviour>(true);
    ASSERT_NE(chest, nullptr);
    // The chosen 30 is multiplied by the 2 given next, which is why the event below is expected to
    // carry 60 and to be marked as doubled.
    chest->SetChoosenPremium(30);
    chest->AddPremium(2);

    UnlockSystem* unlocks = UnlockSystem::Instance();
    ASSERT_NE(unlocks, nullptr);
    // Stays -1 when no item fits. Otherwise it is the first item that is still locked and has a
    // linked button, since the event's item name is checked against that button's name.
    int item = -1;
    for (std::size_t i = 0; i < unlocks->unlockables.size() && item < 0; ++i)
        if (!unlocks->unlockables[i].unlocked && !unlocks->unlockables[i].linkedButton.empty())
            item = static_cast<int>(i);
    ASSERT_GE(item, 0);
    // A copy, because the suffix is cut off it further down and the unlockable's own name must
    // stay as it is.
    std::string button = unlocks->unlockables[static_cast<std::size_t>(item)].linkedButton;
    unlocks->UnlockAndSave(item);

    SkinManager* skins = Manager().GetSkinManager();
    // Index 1 is used next, so there must be at least two backgrounds.
    ASSERT_GE(skins->backgroundData.size(), 2u);
    skins->ChangeBackground(1);

    // Read after all three actions: the list is a snapshot and does not grow with later events.
    const auto events = AnalyticsEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["event"], "onShowLeaderboard") << "the game services start with the game";
    // Searches from the end, so the newest event of that name counts. If there is none it returns
    // a null Json, which equals none of the expected objects and so fails the comparison.
    auto last = [&](const std::string& name) {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)["event"] == name) return (*it)["parameters"];
        return Json();
    };
    EXPECT_EQ(last("onOpenChest"), (Json{{"value", 60}, {"doubled", "True"}}));
    // Cuts the 8 characters of "_Buttons", so "Example_Buttons" is expected as "Example". A name
    // without that part is compared unchanged.
    if (const auto at = button.find("_Buttons"); at != std::string::npos) button.erase(at, 8);
    EXPECT_EQ(last("unlockItem"), (Json{{"itemName", button}}));
    EXPECT_EQ(last("changeBackground"), (Json{{"backgroundName", skins->backgroundData[1].name}}));
}

}  // namespace
}  // namespace moo::test
