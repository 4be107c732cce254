#include "app/BalanceReport.h"
#include "app/LevelLog.h"
#include "game/player/PlayerFixture.h"
#include "tools/AutoplayPlayer.h"

#include <filesystem>

namespace moo::test {
namespace {

// The built-in player in the real level scene, its tries written by the level log. There is no
// revive control in this scene, so a loss goes back to the menu at once.
class LevelLogTest : public PlayerFixture {
protected:
    std::filesystem::path LogFile() const { return dataDir / "levels.csv"; }

    /// The bot steps and the log looks until the phase is one of `phases`.
    bool Until(LevelLog& log, EGameState phases, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            // As the program runs it: the log looks, the bot acts, then the frame.
            log.Observe();
            if (Overlaps(manager->CurrentPhase(), phases)) return true;
            bot.Step();
            Frame();
        }
        return false;
    }
    /// Into play from the menu, then lost at once.
    void PlayAndLose(LevelLog& log) {
        ASSERT_TRUE(Until(log, EGameState::Gameplay));
        for (int i = 0; i < 5; ++i) {
            bot.Step();
            Frame();
            log.Observe();
        }
        manager->ChangeState(EGameState::GameLost);
        ASSERT_TRUE(Until(log, EGameState::MainMenu));
        log.Observe();
    }

    AutoplayPlayer bot;
};

TEST_F(LevelLogTest, WithRealLossesALostLevelIsPlayedAgainAndEachTryCounted) {
    BuildLevelScene(1);
    bot.framesBeforeAction = 2;
    LevelLog log({LogFile().string(), 7, false, 1, 0});
    PlayAndLose(log);
    PlayAndLose(log);
    EXPECT_EQ(progression->NormalLevel(), 1) << "not passed";
    EXPECT_FALSE(log.Done()) << "level 1 is not won yet";
    const auto rows = BalanceReport::ReadRows(LogFile());
    ASSERT_EQ(rows.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(rows[i].endless);
        EXPECT_EQ(rows[i].level, 1);
        EXPECT_EQ(rows[i].seed, 7u);
        EXPECT_EQ(rows[i].attempt, i + 1);
        EXPECT_FALSE(rows[i].won);
        EXPECT_GT(rows[i].dps, 0.0) << "the gun's damage per second";
    }
}

TEST_F(LevelLogTest, WithLossesPassedALostLevelCountsAndTheNextIsPlayed) {
    BuildLevelScene(1);
    bot.framesBeforeAction = 2;
    LevelLog log({LogFile().string(), 7, true, 1, 0});
    PlayAndLose(log);
    EXPECT_EQ(progression->NormalLevel(), 2);
    EXPECT_TRUE(log.Done()) << "level 1 ended";
    const auto rows = BalanceReport::ReadRows(LogFile());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].attempt, 1);
    EXPECT_FALSE(rows[0].won);
}

TEST_F(LevelLogTest, AnEndlessRunEndsWithItsLostLevel) {
    BuildLevelScene(100);
    ASSERT_GE(progression->NormalLevel(), manager->LevelToUnlockEndless()) << "Endless is open";
    bot.framesBeforeAction = 2;
    bot.playEndless = true;
    LevelLog log({LogFile().string(), 3, true, 0, 1});
    PlayAndLose(log);
    EXPECT_TRUE(log.Done()) << "its one Endless run has ended";
    const auto rows = BalanceReport::ReadRows(LogFile());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].endless);
    EXPECT_EQ(rows[0].level, manager->FirstEndlessLevel());
    EXPECT_FALSE(rows[0].won);
}

}  // namespace
}  // namespace moo::test
