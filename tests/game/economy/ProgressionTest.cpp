/*
 * These tests check the player's progression: levels won and lost, the endless record, upgrades,
 * and what of it reaches the disk. Results are read back through a separate SaveFile, so a change
 * that stayed in memory is noticed. Two tests kill a forked child while it saves and then compare
 * the progression file with the wallet file, which must agree on how many levels were paid for.
 * After each kill the parent takes over what was on disk, since the child's changes never reach
 * its own memory.
 */
#include "game/core/GameFlowFixture.h"

#include "economy/SaveFile.h"
#include "player/PlayerShoot.h"
#include "support/RandomKills.h"

#include <filesystem>
#include <vector>

namespace moo::test {
namespace {

class ProgressionTest : public GameFlowFixture {
protected:
    void SetUp() override { StartGameScene(); }
    PlayerProgression Saved() const {
        PlayerProgression record;
        // A marker for "nothing saved": loading leaves the record as it is when there is no file,
        // and the default level could not be told from a saved one.
        record.normalLevel = -1;
        SaveFile<PlayerProgression>("pgs.json").Load(record);
        return record;
    }
};

TEST_F(ProgressionTest, AWonLevelAdvancesAndIsSaved) {
    EXPECT_EQ(progression->SavePath(), (dataDir / "pgs.json").string());
    // Starting a scene writes nothing, so the file found further down comes from the won level.
    EXPECT_FALSE(std::filesystem::exists(progression->SavePath()));
    std::vector<int> wins;
    progression->OnWin.Add([&](int level) { wins.push_back(level); });
    progression->NextLevel();
    // Listeners get the level that was reached, 2, and not the level 1 that was won.
    EXPECT_EQ(wins, std::vector<int>{2});
    EXPECT_EQ(Saved().normalLevel, 2);
    EXPECT_EQ(progression->ProgressionData().MatchesWon(), 1);
}

TEST_F(ProgressionTest, KillsAtRandomMomentsOfLevelEndsLeaveTheLevelAndItsCoinsTogether) {
    // A fork copies only the calling thread. A lock held by another thread at that moment would
    // stay locked in the child.
    if (!SingleThreaded()) GTEST_SKIP() << "run this test in a process of its own: it forks, and other threads run";
    constexpr int CoinsALevel = 10;
    wallet->AutoSaveOnCoinChange(false);  // as during play: the coins wait for the level's end
    int reached = 1;
    KillAtRandomMoments(
        100, 30000, 20270103,
        [&](int) {
            // The coins go in before the level's end, because that is where both records are
            // saved. The other way round, the saved level would be ahead of its coins.
            wallet->SetFreeCurrency(wallet->FreeCurrency() + CoinsALevel);
            manager->NextLevel();
            SaveThread::Instance().Update();
            ::usleep(100);
        },
        [&](int kill, int) {
            PlayerProgression level = Saved();
            // Without a wallet file the coins stay at 0, which fits level 1: 10 x (1 - 1) = 0.
            PlayerWallet coins;
            SaveFile<PlayerWallet>("wtt.json").Load(coins);
            if (level.normalLevel == -1) level.normalLevel = 1;  // nothing saved yet
            // The rule both files must keep together: ten coins for each finished level, so level
            // 4 goes with 30. A level without its coins breaks it, and so do coins without their
            // level.
            ASSERT_EQ(coins.freeCurrency, CoinsALevel * (level.normalLevel - 1))
                << "after kill " << kill << ": level " << level.normalLevel;
            reached = std::max(reached, level.normalLevel);
            // The next run goes on from what is on disk.
            progression->SetProgressionData(level);
            wallet->SetPlayerWallet(coins);
        });
    // If each kill came before the first save, the rule would hold as 0 = 0 and prove nothing.
    EXPECT_GT(reached, 10) << "few levels ever ended";
}

TEST_F(ProgressionTest, AKillRightAfterTheFirstRecordOfALevelsEndIsRenamedLeavesTheRecordsAgreeing) {
    if (!SingleThreaded()) GTEST_SKIP() << "run this test in a process of its own: it forks, and other threads run";
    constexpr int CoinsALevel = 10;
    wallet->AutoSaveOnCoinChange(false);
    for (int kill = 0; kill < 20; ++kill) {
        // The level in the parent's memory, which the child cannot change. The level on disk is
        // measured against it after the kill.
        const int before = progression->NormalLevel();
        // The progression is written first; the kill comes as the wallet's new version is about to be put in
        // place (strace matches a rename by the name it renames).
        const EAimedKill aimed = KillAtFirstCall("rename,renameat,renameat2", wallet->SavePath() + ".tmp", [&] {
            wallet->SetFreeCurrency(wallet->FreeCurrency() + CoinsALevel);
            manager->NextLevel();
            SaveThread::Instance().Flush();
        });
        // Without a tracer the kill cannot be aimed, so the test is skipped rather than failed.
        if (aimed == EAimedKill::NoTracer) GTEST_SKIP() << "strace cannot attach to a child here";
        // A child that was not killed at the rename would leave two complete files, and the checks
        // below would say nothing about an interrupted save.
        ASSERT_EQ(aimed, EAimedKill::Killed) << "kill " << kill;
        PlayerProgression level = Saved();
        PlayerWallet coins;
        SaveFile<PlayerWallet>("wtt.json").Load(coins);
        ASSERT_EQ(level.normalLevel, before + 1) << "kill " << kill << ": the level's end is on disk";
        // The wallet's new version was never renamed into place, yet loading must still give the
        // new coins. On the first round the level goes from 1 to 2 and the wallet has to hold 10.
        ASSERT_EQ(coins.freeCurrency, CoinsALevel * (level.normalLevel - 1)) << "kill " << kill << ": and its coins";
        progression->SetProgressionData(level);
        wallet->SetPlayerWallet(coins);
    }
}

TEST_F(ProgressionTest, AnEndlessLossCountsNothing) {
    // Mode 1 is the endless game. A loss there is still announced to listeners, but neither the
    // loss nor the coins are counted, and no file is written.
    manager->StartGame(1);
    std::vector<int> lost;
    progression->OnLost.Add([&](int level) { lost.push_back(level); });
    progression->AddLosedMatch();
    progression->AddGainedCoins("Premium", 10);
    EXPECT_EQ(lost, std::vector<int>{progression->CurrentLevel()});
    EXPECT_EQ(progression->ProgressionData().losedMatches, 0);
    EXPECT_EQ(progression->ProgressionData().totCollectedCoins, 0);
    EXPECT_FALSE(std::filesystem::exists(progression->SavePath()));

    // Back in the menu the mode is Normal again, so the same call now counts and saves.
    manager->BackToMainMenu();
    progression->AddLosedMatch();
    // The wallet reports the gain itself: going from 0 to 10 gems adds 10 to the total without a
    // call to AddGainedCoins.
    wallet->SetPremiumCurrency(10);  // gems gained in Normal mode count as collected too
    EXPECT_EQ(progression->ProgressionData().losedMatches, 1);
    EXPECT_EQ(progression->ProgressionData().totCollectedCoins, 10);
    EXPECT_EQ(Saved().losedMatches, 1);
}

TEST_F(ProgressionTest, TheBestEndlessLevelIsSetOnce) {
    PlayerProgression record = progression->ProgressionData();
    record.endlessHighScore = 9;
    // The level reached is above the recorded best of 9, so the first query raises and saves the
    // record and returns true with it. Asking changes the state: the second query finds 12 already
    // recorded and returns false, so a caller has to keep the first answer.
    record.endlessLevel = 12;
    progression->SetProgressionData(record);
    EXPECT_EQ(progression->CurrentHighScore(), (std::pair{12, true}));
    EXPECT_EQ(Saved().endlessHighScore, 12);
    EXPECT_EQ(progression->CurrentHighScore(), (std::pair{12, false}));
}

TEST_F(ProgressionTest, UpgradeCurvesSetMultipliersPricesAndTheShootersNumbers) {
    // Multipliers are read at the current level and prices at the next one. At level 0 the damage
    // multiplier is 1 and level 1 costs 40.9; at level 1 it is 2.5, and level 2 costs 0.
    progression->weaponProgression.damageMultiplierCurve = Curve::Linear(0.f, 1.f, 1.f, 2.5f);
    progression->weaponProgression.damageMultiplierCostCurve = Curve::Linear(1.f, 40.9f, 2.f, 0.f);
    progression->weaponProgression.weaponRatioCurve = Curve::Linear(0.f, 1.f, 1.f, 2.f);
    // With false the multiplier is read again at the present level, which brings in the new
    // curves. With true, further down, the level goes up by one first.
    progression->UpdateDamageMultiplier(false);
    progression->UpdateRatioMultiplier(false);
    EXPECT_EQ(progression->DamageMultiplierUpgradeCost(), 40);  // the floor of the price
    struct Listener {
        std::vector<float> values;
        void Told(float value) { values.push_back(value); }
    } listener;
    progression->RegisterOnDamageUpdate(&listener, &Listener::Told, false, true);  // called at once, not added
    manager->StartGame(0);
    StepFrame();  // the shooter's first run reads the multipliers
    auto* shoot = manager->Player()->GetComponent<PlayerShoot>();
    EXPECT_EQ(shoot->Damage(), 1);
    EXPECT_EQ(shoot->CurrentBPS(), 5);

    std::vector<int> levels;
    progression->OnDamageLevelUpdate.Add([&](int level) { levels.push_back(level); });
    // The shooter already exists and no frame is stepped after this, so the new multipliers must
    // reach it directly.
    progression->UpdateDamageMultiplier(true);
    progression->UpdateRatioMultiplier(true);
    EXPECT_EQ(levels, std::vector<int>{1});
    EXPECT_EQ(shoot->Damage(), 3);                             // ceil(1 x 2.5)
    EXPECT_EQ(shoot->CurrentBPS(), 10);                        // floor(5 x 2)
    EXPECT_EQ(progression->DamageMultiplierUpgradeCost(), 0);  // exhausted
    EXPECT_EQ(Saved().damageLevel, 1);
    EXPECT_EQ(Saved().weaponRatioLevel, 1);
    // Still only the value from the call at registration, although the damage has since gone up.
    EXPECT_EQ(listener.values, std::vector<float>{1.f});
}

}  // namespace
}  // namespace moo::test
