#include "app/BalanceReport.h"
#include "app/LevelLog.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace moo::test {
namespace {
namespace fs = std::filesystem;

class BalanceReportTest : public ::testing::Test {
protected:
    BalanceReportTest() : folder(fs::temp_directory_path() / ("moo_balance_" + std::to_string(getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~BalanceReportTest() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(BalanceReportTest, RowsAreReadBackAndABrokenLineIsSkipped) {
    std::ofstream(folder / "rows.csv") << LevelLog::Header()
                                       << "\n1,3,1,41.50,120,2,0,1,80.5\nnot,a,row\n2,3,0,12.00,30,0,1,1,81.0\n";
    const auto rows = BalanceReport::ReadRows(folder / "rows.csv");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_EQ(rows[0].seed, 3u);
    EXPECT_TRUE(rows[0].won);
    EXPECT_DOUBLE_EQ(rows[0].seconds, 41.5);
    EXPECT_EQ(rows[0].coins, 120);
    EXPECT_EQ(rows[0].gems, 2);
    EXPECT_EQ(rows[0].rateLevel, 1);
    EXPECT_DOUBLE_EQ(rows[0].residentMb, 80.5);
    EXPECT_FALSE(rows[1].won);
    EXPECT_EQ(rows[1].damageLevel, 1);
}

TEST_F(BalanceReportTest, LevelsAverageTheirRunsAndTimeCountsOnlyWins) {
    const std::vector<BalanceReport::Row> rows = {
        {1, 1, true, 40.0, 100, 0, 0, 0, 0.0}, {1, 2, true, 60.0, 140, 2, 0, 0, 0.0},
        {2, 1, true, 50.0, 80, 0, 2, 1, 0.0},  {2, 2, false, 10.0, 20, 0, 1, 1, 0.0},
        {3, 1, false, 9.0, 5, 0, 3, 2, 0.0},   {9, 1, true, 1.0, 1, 1, 1, 1, 0.0}};
    const auto levels = BalanceReport::Summarise(rows, 1, 4);
    ASSERT_EQ(levels.size(), 4u) << "only the asked range, in order";
    EXPECT_EQ(levels[0].runs, 2);
    EXPECT_DOUBLE_EQ(levels[0].winRate, 1.0);
    EXPECT_DOUBLE_EQ(levels[0].secondsToClear, 50.0);
    EXPECT_DOUBLE_EQ(levels[0].coins, 120.0);
    EXPECT_DOUBLE_EQ(levels[0].gems, 1.0);
    EXPECT_DOUBLE_EQ(levels[1].winRate, 0.5);
    EXPECT_DOUBLE_EQ(levels[1].secondsToClear, 50.0) << "the lost run's time is not a clear";
    EXPECT_DOUBLE_EQ(levels[1].damageLevel, 1.5);
    EXPECT_DOUBLE_EQ(levels[2].winRate, 0.0);
    EXPECT_DOUBLE_EQ(levels[2].secondsToClear, 0.0);
    EXPECT_EQ(levels[3].runs, 0) << "a level no run reached";
}

TEST_F(BalanceReportTest, TheCsvAndTheChartAreWritten) {
    const auto levels =
        BalanceReport::Summarise({{1, 1, true, 40.0, 100, 0, 0, 0, 0.0}, {2, 1, false, 9.0, 5, 0, 1, 0, 0.0}}, 1, 2);
    ASSERT_TRUE(BalanceReport::WriteCsv(folder / "balance.csv", levels));
    std::ifstream csv(folder / "balance.csv");
    std::string header, first, second;
    std::getline(csv, header);
    std::getline(csv, first);
    std::getline(csv, second);
    EXPECT_EQ(header, "level,runs,win_rate,seconds_to_clear,coins,gems,damage_level,rate_level");
    EXPECT_EQ(first, "1,1,1.000,40.0,100.0,0.0,0.00,0.00");
    EXPECT_EQ(second, "2,1,0.000,0.0,5.0,0.0,1.00,0.00");

    ASSERT_TRUE(BalanceReport::WriteChart(folder / "balance.png", levels));
    SDL_Surface* chart = IMG_Load((folder / "balance.png").c_str());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->w, 1200);
    EXPECT_EQ(chart->h, 600);
    SDL_FreeSurface(chart);
    EXPECT_FALSE(BalanceReport::WriteCsv(folder / "missing" / "balance.csv", levels)) << "an unwritable place fails";
}

TEST_F(BalanceReportTest, ARunThatStopsBeforeItsLastLevelIsToldApart) {
    // A stand-in for the game: the run with seed 2 stalls in level 2 until its frame budget runs out.
    const fs::path program = folder / "stalling-game";
    std::ofstream(program)
        << "#!/bin/sh\n"
           "while [ $# -gt 0 ]; do\n"
           "  case $1 in --seed) seed=$2 ;; --level-log) log=$2 ;; esac\n"
           "  shift\n"
           "done\n"
           "echo 'level,seed,won,seconds,coins,gems,damage_level,rate_level,resident_mb' > \"$log\"\n"
           "echo \"1,$seed,1,30.00,50,0,0,0,70.0\" >> \"$log\"\n"
           "[ \"$seed\" = 2 ] || echo \"2,$seed,1,31.00,60,0,1,0,70.0\" >> \"$log\"\n";
    fs::permissions(program, fs::perms::owner_all);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = BalanceReport::Run(program, folder / "report", 1, 2, 2);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << "the rows it has are reported";
    EXPECT_NE(out.find("0 runs failed, 1 stopped short"), std::string::npos) << out;
    EXPECT_NE(err.find("the run with seed 2 stopped after level 1 of 2: level 2 never ended"), std::string::npos)
        << err;
    EXPECT_EQ(err.find("seed 1"), std::string::npos) << err;
    const auto levels =
        BalanceReport::Summarise(BalanceReport::ReadRows(folder / "report" / "runs" / "seed-2.csv"), 1, 2);
    EXPECT_EQ(levels[1].runs, 0);
}

}  // namespace
}  // namespace moo::test
