// The analytics: the game's moments read back from the first service's file in the data folder,
// with their parameters and types, fed by the events of the managers and the price buttons.

#include "game/core/GameFlowFixture.h"

#include "bonuses/ChestBehaviour.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/storage/SaveThread.h"
#include "services/Analytics.h"
#include "services/SessionService.h"
#include "support/FullDisk.h"
#include "ui/UIInteractableBuyButton.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace moo::test {
namespace {

using Json = nlohmann::ordered_json;

// Plays moments of the game and reads the resulting events back from the files the services write,
// so the checks cover the whole path from a manager's event to a line on disk. Start builds the
// scene, activates the analytics and waits for the check that runs on another thread. After it, a
// test acts and calls NewEvents, which returns only what was added since the previous call. The
// index in seen is the state that links those calls.
class AnalyticsTest : public GameFlowFixture {
protected:
    /// The game at level 3 with coins to spend, a price button of 500 coins and a chest; the analytics
    /// started as the game manager starts them, and their check done.
    void Start() {
        StartGameScene(3);
        // The coins are set before the analytics start and before seen is taken, so this gain does
        // not appear among a test's events.
        wallet->SetFreeCurrency(1000);
        buy = scene->CreateObject("Buy")->AddComponent<UIInteractableBuyButton>([](UIInteractableBuyButton& b) {
            // The two texts are joined in the purchase event, which names the item
            // "UpgradeDamage".
            b.SetInfoData("Upgrade", "Damage");
            b.SetCost(500);
        });
        chest = scene->CreateObject("Chest")->AddComponent<ChestBehaviour>();
        chest->OnOpenChest.Add(&Analytics::OpenChest);
        Analytics::ActivateAnalytics(*manager);
        FramesUntilChecked();
        // An ASSERT in a helper leaves only that helper: the failure is recorded, but the test
        // that called Start goes on.
        ASSERT_TRUE(Analytics::Ready());
        seen = Events().size();
    }

    /// Frames until the first service's check has come back (it runs on a thread of its own).
    void FramesUntilChecked() {
        // The sleep gives the other thread real time, which stepped frames alone do not. The limit
        // of 5000 rounds, at least five seconds, turns a check that never comes back into a
        // failure instead of a hang.
        for (int i = 0; i < 5000 && AnalyticsService::Instance().Checking(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            StepFrame();
        }
        ASSERT_FALSE(AnalyticsService::Instance().Checking());
    }

    // Returns an empty list when the file does not exist. A line that was cut short makes parse
    // throw, so reading a file also proves that its lines are whole.
    static std::vector<Json> Read(const std::filesystem::path& file) {
        std::vector<Json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
    static std::vector<Json> Events() { return Read(Paths::Data("analytics.jsonl")); }
    /// The events written since the last call, as (name, parameters).
    std::vector<std::pair<std::string, Json>> NewEvents() {
        std::vector<std::pair<std::string, Json>> out;
        const auto all = Events();
        for (std::size_t i = seen; i < all.size(); ++i) out.emplace_back(all[i]["event"], all[i]["parameters"]);
        seen = all.size();
        return out;
    }

    UIInteractableBuyButton* buy = nullptr;
    ChestBehaviour* chest = nullptr;
    std::size_t seen = 0;
};

TEST_F(AnalyticsTest, EachMomentIsReadBackWithItsParametersAndTypes) {
    Start();
    // Read from the manager rather than written out, so the expected match events follow whatever
    // skin and weapon the scene starts with.
    const std::string skin = manager->CurrentCowData().ToString();
    const std::string weapon = manager->CurrentWeaponData().ToString();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::pair<std::string, Json>> expected;
    };
    // The cases run in one scene and build on each other, so their order matters: the won match
    // moves the game from level 3 to 4, which is the level the lost match then reports, and the
    // chest paid once still holds the 30 set in the case before. Expected events are in file
    // order; a change of currency comes before its earned_item, and both come before the chest's
    // own event.
    const std::vector<Case> cases{
        {"a purchase of 500 coins",
         [&] { buy->Buy(); },
         {{"spend_currency", {{"currency", "Free"}, {"value", 500}}},
          {"earned_item", {{"item_name", "UpgradeDamage"}}}}},
        {"a gain of 20 gems",
         [&] { wallet->SetPremiumCurrency(wallet->PremiumCurrency() + 20); },
         {{"earn_currency", {{"currency", "Premium"}, {"value", 20}}},
          {"earned_item", {{"item_name", "EarnEarnPremium"}}}}},
        {"a won level, 2 seconds in: the level that comes next",
         [&] {
             manager->StartGame(0);
             // 120 frames at 60 a second are the 2 seconds reported, which are sent as the text
             // "2" and not as a number.
             StepFrames(120);
             manager->NextLevel();
         },
         {{"match_played",
           {{"match_result", "match_won"},
            {"level", 4},
            {"mode", "Normal"},
            {"time", "2"},
            {"skin", skin},
            {"weapon", weapon}}}}},
        {"a lost level: the level being played",
         [&] {
             manager->StartGame(0);
             // No frame has run since the start, hence a time of "0". A loss does not advance the
             // level, so it stays at 4.
             progression->AddLosedMatch();
         },
         {{"match_played",
           {{"match_result", "match_lost"},
            {"level", 4},
            {"mode", "Normal"},
            {"time", "0"},
            {"skin", skin},
            {"weapon", weapon}}}}},
        {"a chest of 30 paid doubled",
         [&] {
             chest->SetChoosenPremium(30);
             // The argument multiplies the chosen amount: 30 times 2 gives the 60 seen both in the
             // currency event and in the chest's event.
             chest->AddPremium(2);
         },
         {{"earn_currency", {{"currency", "Premium"}, {"value", 60}}},
          {"earned_item", {{"item_name", "EarnEarnPremium"}}},
          {"onOpenChest", {{"value", 60}, {"doubled", "True"}}}}},
        {"a chest of 30 paid once",
         [&] { chest->AddPremium(1); },
         {{"earn_currency", {{"currency", "Premium"}, {"value", 30}}},
          {"earned_item", {{"item_name", "EarnEarnPremium"}}},
          {"onOpenChest", {{"value", 30}, {"doubled", "False"}}}}},
        {"an unlock, its button's name without _Buttons",
         [] { Analytics::UnlockItem("Highland_Buttons"); },
         {{"unlockItem", {{"itemName", "Highland"}}}}},
        {"a background chosen",
         [] { Analytics::ChangeBackground("Beach"); },
         {{"changeBackground", {{"backgroundName", "Beach"}}}}},
        {"a damage upgrade", [&] { progression->OnDamageLevelUpdate.Invoke(6); }, {{"onDamageUpdate", {{"level", 6}}}}},
        {"a coin upgrade", [&] { wallet->OnCoinMultiplierLevelUpdate.Invoke(2); }, {{"onCoinUpdate", {{"level", 2}}}}},
        {"a skin's ability bought",
         [] { Analytics::OnUpgradeComponent("Laser", "Ability", 3); },
         {{"onUpgradeComponent", {{"componentName", "Laser"}, {"componentType", "Ability"}, {"level", 3}}}}},
        {"a revive paid with hearts", [] { Analytics::Revive("byHearts"); }, {{"onRevive", {{"type", "byHearts"}}}}},
    };
    for (const Case& c : cases) {
        c.act();
        // Fetched once for each case, so an unexpected event is counted against the case that
        // caused it and does not spill into the next.
        const auto got = NewEvents();
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.expected[i].first) << c.what;
            // Compared as text: the order of the parameters and their types (a number, a text) count.
            EXPECT_EQ(got[i].second.dump(), c.expected[i].second.dump()) << c.what;
        }
    }
}

TEST_F(AnalyticsTest, EndlessWinsAreNotReportedAndItsLossesNameTheMode) {
    Start();
    progression->ForceNormalLevel(110);
    // Mode 1 is the endless one; the other matches here start with 0 and are reported as "Normal".
    manager->StartGame(1);
    // Taken before the win, because the chained level raises it by one. The loss then reports the
    // level being played, which is level + 1.
    const int level = manager->CurrentLevel();
    manager->ResetScene();  // an endless level chained: won
    // This empties the list as well as checking it, so the loss below is the only event left to
    // read.
    EXPECT_TRUE(NewEvents().empty());
    progression->AddLosedMatch();
    const auto got = NewEvents();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second["match_result"], "match_lost");
    EXPECT_EQ(got[0].second["level"], level + 1);
    EXPECT_EQ(got[0].second["mode"], "Endless");
}

TEST_F(AnalyticsTest, EventsBeforeTheCheckCompletesAreWrittenWhenItDoes) {
    // Start is not used here because it waits for the check, and this test needs an event raised
    // while the check is still running.
    StartGameScene(3);
    Analytics::ActivateAnalytics(*manager);
    Analytics::OnShowLeaderboard();
    // No frame has been stepped since the activation, so the event can only be held in memory at
    // this point.
    EXPECT_FALSE(std::filesystem::exists(Paths::Data("analytics.jsonl")));
    FramesUntilChecked();
    // Exactly one line: the held event is written once, and the activation adds none of its own.
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0]["event"], "onShowLeaderboard");
}

TEST_F(AnalyticsTest, TheFileMovesAsideAtItsSizeLimit) {
    Start();
    JsonLinesFile& file = AnalyticsService::Instance().EventsFile();
    file.SetSizeLimit(400);
    // A line needs at least some 50 bytes for its event name and parameter, so twelve come to more
    // than 600 and must pass the limit of 400.
    for (int i = 0; i < 12; ++i) Analytics::Revive("byAds");
    ASSERT_TRUE(std::filesystem::exists(file.KeptPath()));
    // Neither file may exceed the limit, so the move has to happen before the line that would
    // cross it is written, not after.
    EXPECT_LE(std::filesystem::file_size(file.Path()), 400u);
    EXPECT_LE(std::filesystem::file_size(file.KeptPath()), 400u);
    // Every line of both files is a whole event.
    for (const auto& line : Read(file.KeptPath())) EXPECT_EQ(line["event"], "onRevive");
    for (const auto& line : Read(file.Path())) EXPECT_EQ(line["event"], "onRevive");
}

/// A disk that fills, or a folder where the file goes: one warning, and the game plays on.
class AnalyticsFailingWriteTest : public AnalyticsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AnalyticsFailingWriteTest, IsLoggedOnceAndTheGamePlaysOn) {
    const bool fullDisk = GetParam();
    Start();
    // A folder can take this name only while no such file exists, so it is made before the test
    // raises its first event.
    if (!fullDisk) std::filesystem::create_directory(Paths::Data("analytics.jsonl"));
    manager->StartGame(0);
    StepFrames(2);
    // The saves asked for so far are written before the disk fills: only the analytics meet it.
    SaveThread::Instance().Flush();
    // Counted after the flush, so a warning from an earlier save is not mistaken for one from the
    // analytics.
    const int warningsBefore = Log::WarningCount();
    {
        // The optional lets the disk be filled in one of the two variants only, and its end of
        // scope gives the room back before the last part of the test.
        std::optional<FullDisk> full;
        if (fullDisk) full.emplace();
        for (int i = 0; i < 5; ++i) Analytics::Revive("byAds");
        StepFrames(30);
        // Another failing write half a second of frames later. With the five before it that makes
        // six failures, which must still give a single warning.
        Analytics::Revive("byAds");
        EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);
    }
    EXPECT_EQ(Log::WarningCount() - warningsBefore, 1) << Log::LastMessage();
    EXPECT_NE(Log::LastMessage().find("analytics.jsonl"), std::string::npos) << Log::LastMessage();
    // In the other variant the folder still occupies the file's name, so there is nothing to read
    // back.
    if (!fullDisk) return;
    // Room again: the events are written again, and no line was left cut.
    Analytics::Revive("byHearts");
    // Reading parses each line, so a line left half written by the full disk would throw here.
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["parameters"]["type"], "byHearts");
}

// Bool() runs the test twice: false puts a folder in the file's place, true fills the disk.
INSTANTIATE_TEST_SUITE_P(FullDiskOrFolder, AnalyticsFailingWriteTest, ::testing::Bool());

TEST_F(AnalyticsTest, TheSecondServiceRecordsEachSessionWithItsLength) {
    Start();
    SessionService* sessions = scene->FindObjectOfType<SessionService>();
    ASSERT_NE(sessions, nullptr);
    EXPECT_TRUE(sessions->InSession());
    // The pause ends the first session and the resume opens a second, which is why two lines are
    // expected at the end.
    scene->BroadcastApplicationPause(true);
    EXPECT_FALSE(sessions->InSession());
    scene->BroadcastApplicationPause(false);
    // Destroys the components too, so the sessions pointer must not be used from here on.
    scene.reset();  // the scene ends: the second session ends with it
    const auto lines = Read(Paths::Data("sessions.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_TRUE(line["start"].is_string());
        EXPECT_TRUE(line["end"].is_string());
        EXPECT_TRUE(line["length_seconds"].is_number_integer());
        // The length is in whole seconds and the test may finish within one, so 0 is a valid
        // result.
        EXPECT_GE(line["length_seconds"].get<int>(), 0);
    }
}

}  // namespace
}  // namespace moo::test
