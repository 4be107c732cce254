/*
 * Checks the balance report from its parts up to whole runs. The first tests feed hand-made rows
 * or a small CSV to the reader, the Wilson interval, the two summaries and the writers, so the
 * expected numbers can be worked out by hand. The later ones call BalanceReport::Run with shell
 * scripts in place of the game: a script writes the log its flags ask for, and the test checks the
 * printed text and the files in the report folder. The fixture keeps scripts, logs and reports in
 * one temporary folder, emptied before a test and deleted after it.
 */
#include "app/BalanceReport.h"
#include "app/LevelLog.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace moo::test {
namespace {
namespace fs = std::filesystem;
using Row = BalanceReport::Row;

/// A row of a Normal (or Endless) try: level, seed, try, won, seconds, coins.
Row Try(int level, unsigned long long seed, int attempt, bool won, double seconds, int coins = 0,
        bool endless = false) {
    // Fields not set below keep Row's defaults; a test that needs one of them, such as revives or
    // damageLevel, sets it on the row afterwards.
    Row r;
    r.endless = endless;
    r.level = level;
    r.seed = seed;
    r.attempt = attempt;
    r.won = won;
    r.seconds = seconds;
    r.coins = coins;
    return r;
}

class BalanceReportTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's folder. Tests
    // of one process share the name, so the folder is cleared first: a report left by an earlier
    // test could otherwise satisfy a check.
    BalanceReportTest() : folder(fs::temp_directory_path() / ("moo_balance_" + std::to_string(getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~BalanceReportTest() override { fs::remove_all(folder); }

    /// A stand-in for the game, a shell script that writes the rows a run of its kind would: every
    /// Normal level of --until-level, seed 2's level 2 lost once with real losses; Endless: level 99,
    /// then Endless levels 1 to seed + 1, the last lost.
    fs::path StandIn() {
        // The script's clock grows by 40 with each Normal try, the lost one included. Over three
        // levels seed 1 ends at 120 s; seed 2 with real losses ends at 160 s, as level 2 takes it
        // two tries. The flag loop shifts one word at a time, so flags it does not know are passed
        // over together with their values.
        const fs::path program = folder / "stand-in-game";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // completely written before it is made executable and run.
        std::ofstream(program)
            << "#!/bin/sh\n"
               "mode=normal; losses=pass\n"
               "while [ $# -gt 0 ]; do\n"
               "  case $1 in --seed) seed=$2 ;; --level-log) log=$2 ;; --until-level) until=$2 ;;\n"
               "    --autoplay-mode) mode=$2 ;; --losses) losses=$2 ;; esac\n"
               "  shift\n"
               "done\n"
               "echo '"
            << LevelLog::Header()
            << "' > \"$log\"\n"
               "if [ \"$mode\" = endless ]; then\n"
               "  echo \"N,99,$seed,1,1,80.00,500,5,400,0,30,30,900.0,60000,1.0,5,0,9000.0,70.0\" >> \"$log\"\n"
               "  l=1; while [ $l -le $((seed + 1)) ]; do\n"
               "    won=1; [ $l -eq $((seed + 1)) ] && won=0\n"
               "    echo \"E,$l,$seed,1,$won,60.00,100,0,0,0,30,30,900.0,50000,1.0,5,0,9100.0,70.0\" >> \"$log\"\n"
               "    l=$((l + 1))\n"
               "  done\n"
               "  exit 0\n"
               "fi\n"
               "l=1; clock=0\n"
               "while [ $l -le $until ]; do\n"
               "  clock=$((clock + 40))\n"
               "  if [ $losses = real ] && [ $seed = 2 ] && [ $l = 2 ]; then\n"
               "    echo \"N,$l,$seed,1,0,20.00,10,0,0,0,1,1,10.0,100,2.0,3,0,$clock.0,70.0\" >> \"$log\"\n"
               "    clock=$((clock + 40)); t=2\n"
               "  else t=1; fi\n"
               "  echo \"N,$l,$seed,$t,1,40.00,50,0,0,0,1,1,10.0,300,2.0,4,0,$clock.0,70.0\" >> \"$log\"\n"
               "  l=$((l + 1))\n"
               "done\n";
        fs::permissions(program, fs::perms::owner_all);
        return program;
    }
    BalanceReport::Options Report(int seeds, bool pass, bool real, int endlessRuns) {
        // Levels 1 to 3 for each seed, which is why the expected files below end at level 3. The
        // report folder lies inside the fixture's folder and goes away with it.
        BalanceReport::Options o;
        o.program = StandIn();
        o.folder = folder / "report";
        o.firstLevel = 1;
        o.lastLevel = 3;
        o.seeds = seeds;
        o.pass = pass;
        o.real = real;
        o.endlessRuns = endlessRuns;
        return o;
    }
    // A file that cannot be opened reads as an empty string, so a missing report shows up as a
    // failed comparison in the test rather than as an exception.
    static std::string Read(const fs::path& file) {
        std::ostringstream all;
        all << std::ifstream(file).rdbuf();
        return all.str();
    }
    fs::path folder;
};

TEST_F(BalanceReportTest, RowsAreReadBackAndABrokenLineIsSkipped) {
    // Four lines follow the header: a full Normal row, one with words for numbers, a full Endless
    // row and one cut off after three fields. Only the two full ones may come back, and the bad
    // line between them must not end the reading.
    std::ofstream(folder / "rows.csv") << LevelLog::Header()
                                       << "\nN,1,3,1,1,41.50,120,2,60,1,0,1,12.5,340,1.5,6,1,41.5,80.5\nnot,a,row\n"
                                          "E,7,3,2,0,12.00,30,0,0,10,4,5,99.0,12000,2.0,9,0,300.0,81.0\nN,2,3\n";
    const auto rows = BalanceReport::ReadRows(folder / "rows.csv");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].endless);
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_EQ(rows[0].seed, 3u);
    EXPECT_EQ(rows[0].attempt, 1);
    EXPECT_TRUE(rows[0].won);
    EXPECT_DOUBLE_EQ(rows[0].seconds, 41.5);
    EXPECT_EQ(rows[0].coins, 120);
    EXPECT_EQ(rows[0].gems, 2);
    EXPECT_EQ(rows[0].coinsSpent, 60);
    EXPECT_EQ(rows[0].gemsSpent, 1);
    EXPECT_EQ(rows[0].rateLevel, 1);
    EXPECT_DOUBLE_EQ(rows[0].dps, 12.5);
    EXPECT_EQ(rows[0].waveHp, 340);
    EXPECT_DOUBLE_EQ(rows[0].firstOrb, 1.5);
    EXPECT_EQ(rows[0].mostOrbs, 6);
    EXPECT_EQ(rows[0].revives, 1);
    EXPECT_DOUBLE_EQ(rows[0].residentMb, 80.5);
    EXPECT_TRUE(rows[1].endless);
    EXPECT_EQ(rows[1].attempt, 2);
    EXPECT_FALSE(rows[1].won);
    EXPECT_EQ(rows[1].damageLevel, 4);
    EXPECT_DOUBLE_EQ(rows[1].clock, 300.0);
}

TEST_F(BalanceReportTest, TheWilsonIntervalHoldsTheRateAndNarrowsWithRuns) {
    // The bounds are those of a 95% interval, z = 1.96. With 24 hits of 24 the low end is 24 / (24
    // + 1.96 * 1.96) = 0.862, and with 0 of 8 the high end is 3.84 / 11.84 = 0.324, so a perfect
    // or a hopeless score still leaves room for doubt.
    struct Case {
        int hits, of;
        double low, high;
    } const cases[] = {{24, 24, 0.862, 1.0}, {12, 24, 0.314, 0.686}, {0, 8, 0.0, 0.324}, {90, 100, 0.826, 0.945}};
    for (const Case& c : cases) {
        const auto s = BalanceReport::Wilson(c.hits, c.of);
        EXPECT_DOUBLE_EQ(s.rate, static_cast<double>(c.hits) / c.of);
        EXPECT_NEAR(s.low, c.low, 0.002) << c.hits << "/" << c.of;
        EXPECT_NEAR(s.high, c.high, 0.002) << c.hits << "/" << c.of;
    }
    // Zero runs must not lead to a division by zero; a reader tells this case by `of` being 0.
    EXPECT_EQ(BalanceReport::Wilson(0, 0).of, 0) << "no runs, no share";
}

TEST_F(BalanceReportTest, LevelsAverageTheirRunsAndTimeCountsOnlyWins) {
    // Level 1 averages (40 + 60) / 2 = 50 s and (100 + 140) / 2 = 120 coins. Level 9 lies outside
    // the asked range 1 to 4, and the last row is Endless level 2, which would make three runs of
    // Normal level 2 if it were counted.
    const std::vector<Row> rows = {Try(1, 1, 1, true, 40.0, 100),   Try(1, 2, 1, true, 60.0, 140),
                                   Try(2, 1, 1, true, 50.0, 80),    Try(2, 2, 1, false, 10.0, 20),
                                   Try(3, 1, 1, false, 9.0, 5),     Try(9, 1, 1, true, 1.0, 1),
                                   Try(2, 1, 1, true, 5.0, 0, true)};
    const auto levels = BalanceReport::Summarise(rows, {}, 1, 4);
    ASSERT_EQ(levels.size(), 4u) << "only the asked range, in order";
    EXPECT_EQ(levels[0].runs, 2);
    EXPECT_DOUBLE_EQ(levels[0].win.rate, 1.0);
    EXPECT_DOUBLE_EQ(levels[0].secondsToClear, 50.0);
    EXPECT_DOUBLE_EQ(levels[0].coins, 120.0);
    EXPECT_EQ(levels[1].runs, 2) << "an Endless row is not a Normal level";
    EXPECT_DOUBLE_EQ(levels[1].win.rate, 0.5);
    EXPECT_DOUBLE_EQ(levels[1].secondsToClear, 50.0) << "the lost run's time is not a clear";
    EXPECT_DOUBLE_EQ(levels[2].win.rate, 0.0);
    // With no win there is no time to average, and the result is 0, not a NaN.
    EXPECT_DOUBLE_EQ(levels[2].secondsToClear, 0.0);
    EXPECT_EQ(levels[3].runs, 0) << "a level no run reached";
    EXPECT_EQ(levels[3].realRuns, 0);
}

TEST_F(BalanceReportTest, RealLossesCountTheFirstTryTheTriesAndTheTimeToClear) {
    // Seed 1 clears level 1 at once; seed 2 loses twice (20 s, 30 s) and clears it in 40 s; seed 3 has
    // lost it once and never cleared it; seed 4 clears it at once, after a revive.
    std::vector<Row> real = {Try(1, 1, 1, true, 50.0), Try(1, 2, 1, false, 20.0), Try(1, 2, 2, false, 30.0),
                             Try(1, 2, 3, true, 40.0), Try(1, 3, 1, false, 25.0), Try(1, 4, 1, true, 60.0)};
    // Only the last row, seed 4's win, gets the revive; it is what separates firstTry from
    // firstTryClean.
    real.back().revives = 1;
    const auto levels = BalanceReport::Summarise({}, real, 1, 1);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].runs, 0) << "no run with losses passed";
    EXPECT_EQ(levels[0].realRuns, 4);
    EXPECT_EQ(levels[0].firstTry.hits, 2) << "a level won after a revive is won at the first try";
    EXPECT_DOUBLE_EQ(levels[0].firstTry.rate, 2.0 / 4.0);
    EXPECT_EQ(levels[0].firstTryClean.hits, 1) << "but not without a revive";
    // Seed 3 counts among the four runs of the first-try rate but not here: tries and times are
    // divided by the three runs that cleared the level.
    EXPECT_DOUBLE_EQ(levels[0].tries, 5.0 / 3.0) << "one try, three tries and one, of the runs that cleared it";
    EXPECT_DOUBLE_EQ(levels[0].realSeconds, 200.0 / 3.0) << "50 s, 20 + 30 + 40 s and 60 s";
    EXPECT_DOUBLE_EQ(levels[0].realClearSeconds, 50.0) << "the winning tries: 50, 40 and 60 s";
}

TEST_F(BalanceReportTest, ALevelFarBelowItsNeighboursIsADip) {
    std::vector<Row> rows;
    // Ten runs; level 3 is won by 6, its neighbours by 9 or 10; level 5 by 8 of 10 (not far enough).
    const int wins[] = {10, 9, 6, 10, 8, 10};
    // Seeds below the level's number of wins win and the others lose, so level 3 gets six wins and
    // four losses. The order of the seeds plays no part in the rate.
    for (int l = 1; l <= 6; ++l)
        for (int s = 0; s < 10; ++s) rows.push_back(Try(l, static_cast<unsigned long long>(s), 1, s < wins[l - 1], 40));
    const auto levels = BalanceReport::Summarise(rows, {}, 1, 6);
    for (const auto& l : levels) EXPECT_EQ(l.dip, l.level == 3) << l.level;
    // With both wins and losses among the runs, the interval has to stay strictly inside 0 and 1.
    EXPECT_LT(levels[2].win.high, 1.0);
    EXPECT_GT(levels[2].win.low, 0.0);
}

TEST_F(BalanceReportTest, EndlessRunsEndAtTheirLostLevel) {
    // Seed 1 loses Endless level 3; seed 2 loses level 1 in its first run and level 2 in its second.
    std::vector<Row> rows = {Try(99, 1, 1, true, 80.0),          Try(1, 1, 1, true, 60.0, 0, true),
                             Try(2, 1, 1, true, 70.0, 0, true),  Try(3, 1, 1, false, 20.0, 0, true),
                             Try(1, 2, 1, false, 30.0, 0, true), Try(1, 2, 1, true, 50.0, 0, true),
                             Try(2, 2, 1, false, 10.0, 0, true)};
    // Normal level 99 is the only Normal row, so its damage level is the whole average. It must
    // not be taken for an Endless level.
    rows[0].damageLevel = 30;
    const auto endless = BalanceReport::SummariseEndless(rows);
    // One entry for each run, not for each seed. Seed 2's rows hold two runs, and the lost level 1
    // is what parts them: the rows must stay in the order they were played. The mean is (3 + 1 +
    // 2) / 3 = 2.
    EXPECT_EQ(endless.reached, (std::vector<int>{3, 1, 2}));
    EXPECT_DOUBLE_EQ(endless.meanReached, 2.0);
    EXPECT_DOUBLE_EQ(endless.normalDamageLevel, 30.0) << "the upgrades it came to Endless with";
    ASSERT_EQ(endless.levels.size(), 3u);
    EXPECT_EQ(endless.levels[0].runs, 3);
    EXPECT_EQ(endless.levels[0].cleared.hits, 2);
    // Level 1 is played in all three runs and cleared in two, in 60 s and 50 s; the 30 s of the
    // lost one are left out.
    EXPECT_DOUBLE_EQ(endless.levels[0].secondsToClear, 55.0);
    EXPECT_EQ(endless.levels[2].cleared.hits, 0);
}

TEST_F(BalanceReportTest, TheCsvAndTheChartAreWritten) {
    const auto levels = BalanceReport::Summarise({Try(1, 1, 1, true, 40.0, 100), Try(2, 1, 1, false, 9.0, 5)},
                                                 {Try(1, 1, 1, true, 41.0)}, 1, 2);
    ASSERT_TRUE(BalanceReport::WriteCsv(folder / "balance.csv", levels));
    std::ifstream csv(folder / "balance.csv");
    std::string header, first, second;
    std::getline(csv, header);
    std::getline(csv, first);
    std::getline(csv, second);
    // The columns are compared as one exact text, so a renamed, added or moved column fails here
    // and the two rows below must change with it.
    EXPECT_EQ(header,
              "level,runs,win_rate,win_low,win_high,won_without_revive,seconds_to_clear,coins,gems,coins_spent,gems_"
              "spent,damage_level,"
              "rate_level,dps,wave_hp,hp_seconds,first_orb,most_orbs,real_runs,first_try_win_rate,first_try_low,first_"
              "try_high,first_try_without_revive,tries,"
              "real_seconds,real_clear_seconds,dip");
    // A single win of one gives the interval 1 / 4.84 = 0.207 to 1, for the passed run and the
    // real one alike. The last field is the dip mark, 0 here.
    EXPECT_EQ(
        first,
        "1,1,1.000,0.207,1.000,1.000,40.0,100.0,0.0,0.0,0.0,0.00,0.00,0.0,0,0.0,0.0,0.0,1,1.000,0.207,1.000,1.000,1.00,"
        "41.0,41.0,0");
    // Two kinds of zero stand side by side: one lost run has the interval 0 to 0.793, while no
    // real run at all prints 0.000 for both ends. real_runs tells them apart. The final 1 marks a
    // dip beside level 1, which was won.
    EXPECT_EQ(second,
              "2,1,0.000,0.000,0.793,0.000,0.0,5.0,0.0,0.0,0.0,0.00,0.00,0.0,0,0.0,0.0,0.0,0,0.000,0.000,0.000,0.000,0."
              "00,0.0,0.0,1");

    const auto endless = BalanceReport::SummariseEndless({Try(1, 1, 1, false, 10.0, 0, true)});
    ASSERT_TRUE(BalanceReport::WriteChart(folder / "balance.png", levels, endless));
    // Loading the picture back shows that the file is a readable image, not merely that writing
    // reported success. The surface belongs to the test, which frees it below.
    SDL_Surface* chart = IMG_Load((folder / "balance.png").c_str());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->w, 1200);
    EXPECT_EQ(chart->h, 860);
    SDL_FreeSurface(chart);
    // The folder "missing" does not exist, and WriteCsv reports that with false instead of making
    // it.
    EXPECT_FALSE(BalanceReport::WriteCsv(folder / "missing" / "balance.csv", levels)) << "an unwritable place fails";
}

TEST_F(BalanceReportTest, TheRealLossRunsRetryAndTheirCareerIsWritten) {
    testing::internal::CaptureStdout();
    const int code = BalanceReport::Run(Report(2, false, true, 0));
    // The captured text is taken before the first check, so that a failure message reaches the
    // real output and can quote it.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("2 runs, "), std::string::npos) << out;
    EXPECT_NE(out.find("0 runs failed, 0 stopped short"), std::string::npos) << out;
    const std::string csv = Read(folder / "report" / "balance.csv");
    // Level 2: no run with losses passed; two real runs, one of them won at the first try, 1.5 tries.
    EXPECT_NE(csv.find("\n2,0,0.000,0.000,0.000,0.000,0.0,0.0,0.0,0.0,0.0,0.00,0.00,0.0,0,0.0,0.0,0.0,2,0.500,"),
              std::string::npos)
        << csv;
    // Seed 1 needs one try of 40 s, seed 2 two tries of 20 + 40 s: 3 / 2 = 1.50 tries and (40 +
    // 60) / 2 = 50.0 s.
    EXPECT_NE(csv.find(",1.50,50.0,"), std::string::npos) << "20 s lost and 40 s won, over two runs\n" << csv;
    // The careers end at level 3, so the minutes to level 10 and beyond stay empty instead of
    // showing 0. The time played is the log's last clock: 120 s gives 2.0 minutes and 160 s gives
    // 2.7.
    EXPECT_EQ(Read(folder / "report" / "career.csv"),
              "seed,minutes_to_10,minutes_to_50,minutes_to_100,minutes_to_200,last_level,minutes_played\n"
              "1,,,,,3,2.0\n2,,,,,3,2.7\n");
}

TEST_F(BalanceReportTest, TheEndlessRunsAreReportedBesideTheNormalOnes) {
    testing::internal::CaptureStdout();
    const int code = BalanceReport::Run(Report(3, true, false, 1));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("6 runs, "), std::string::npos) << "three Normal runs and three Endless ones\n" << out;
    EXPECT_NE(out.find("3 runs, mean Endless level reached 3.0 (lowest 2, highest 4)"), std::string::npos) << out;
    EXPECT_NE(out.find("damage level 30.0"), std::string::npos) << out;
    const std::string endless = Read(folder / "report" / "endless.csv");
    // Level 1 is played and cleared by all three seeds. Level 4 is reached by seed 3 alone, which
    // loses it.
    EXPECT_NE(endless.find("\n1,3,1.000,"), std::string::npos) << endless;
    EXPECT_NE(endless.find("\n4,1,0.000,"), std::string::npos) << endless;
    EXPECT_NE(Read(folder / "report" / "balance.csv").find("\n3,3,1.000,"), std::string::npos)
        << "the Normal runs are not mixed with the Endless ones' level 99";

    // Written again from the runs it left, with a program that cannot be run: nothing is played.
    fs::remove(folder / "report" / "endless.csv");
    // The options must match the first run's, as the logs that run left are read again. With
    // endless.csv deleted above, the comparison at the end can succeed only if the file was
    // written anew.
    BalanceReport::Options again = Report(3, true, false, 1);
    again.program = folder / "missing-game";
    again.fromRuns = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(BalanceReport::Run(again), 0);
    const std::string replayed = testing::internal::GetCapturedStdout();
    EXPECT_NE(replayed.find("mean Endless level reached 3.0"), std::string::npos) << replayed;
    EXPECT_EQ(Read(folder / "report" / "endless.csv"), endless);
}

TEST_F(BalanceReportTest, ARunThatStopsBeforeItsLastLevelIsToldApart) {
    // A stand-in for the game: the run with seed 2 stalls in level 2 until its frame budget runs out.
    const fs::path program = folder / "stalling-game";
    // For either seed the script's last line ends with status 0: for seed 2 the test itself
    // succeeds, otherwise the echo does. The short log is thus the only sign that the run stalled,
    // which is why it counts as stopped short and not as failed.
    std::ofstream(program)
        << "#!/bin/sh\n"
           "while [ $# -gt 0 ]; do\n"
           "  case $1 in --seed) seed=$2 ;; --level-log) log=$2 ;; esac\n"
           "  shift\n"
           "done\n"
           "echo '"
        << LevelLog::Header()
        << "' > \"$log\"\n"
           "echo \"N,1,$seed,1,1,30.00,50,0,0,0,0,0,5.0,20,1.0,2,0,30.0,70.0\" >> \"$log\"\n"
           "[ \"$seed\" = 2 ] || echo \"N,2,$seed,1,1,31.00,60,0,0,0,1,0,5.0,20,1.0,2,0,61.0,70.0\" >> "
           "\"$log\"\n";
    fs::permissions(program, fs::perms::owner_all);
    BalanceReport::Options o;
    o.program = program;
    o.folder = folder / "report";
    o.lastLevel = 2;
    o.seeds = 2;
    o.real = false;
    o.endlessRuns = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = BalanceReport::Run(o);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << "the rows it has are reported";
    EXPECT_NE(out.find("0 runs failed, 1 stopped short"), std::string::npos) << out;
    EXPECT_NE(err.find("the pass run with seed 2 stopped in level 2 of 2"), std::string::npos) << err;
    // The run that reached its last level must not be complained about.
    EXPECT_EQ(err.find("seed 1"), std::string::npos) << err;
    const auto levels =
        BalanceReport::Summarise(BalanceReport::ReadRows(folder / "report" / "runs" / "pass-seed-2.csv"), {}, 1, 2);
    // Seed 2's log holds level 1 only, so level 2 has an entry without runs, not a loss that would
    // pull its win rate down.
    EXPECT_EQ(levels[1].runs, 0);
}

}  // namespace
}  // namespace moo::test
