/*
 * Checks how the program's arguments become a CommandLine, and which of them are refused. A parse
 * gives back either the options or nothing plus an exit code: 2 for a bad command line, 0 when
 * --version or --help has done its work. The tests pair accepted lines with tables of refused
 * ones, many of which hold flags that are fine alone but need, or exclude, another flag. Where the
 * wording matters, stderr is captured and searched.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

// Takes the list by value so that a test can write the arguments in braces. The code is an output:
// the tests preset it to a value other than the one they expect, so a parse that forgets to set it
// is caught.
std::optional<CommandLine> Parse(std::vector<std::string> args, int& code) { return CommandLine::Parse(args, code); }

TEST(CommandLineTest, EveryFlagIsRead) {
    int code = -1;
    // The flags also have to suit each other: --levels and --autoplay-mode need --autoplay, and
    // frame 100 lies within the 300 frames of the run.
    const auto c = Parse({"--headless", "--frames", "300",          "--autoplay",     "--levels",   "3",
                          "--seed",     "42",       "--fixed-dt",   "0.02",           "--data-dir", "/tmp/x",
                          "--lang",     "ru",       "--screenshot", "a.png",          "--at-frame", "100",
                          "--summary",  "--level",  "25",           "--record-audio", "mix.wav",    "--autoplay-mode",
                          "endless"},
                         code);
    ASSERT_TRUE(c);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(c->headless && c->autoplay && c->summary);
    EXPECT_EQ(c->frames, 300);
    EXPECT_EQ(c->levels, 3);
    EXPECT_EQ(*c->seed, 42u);
    EXPECT_DOUBLE_EQ(*c->fixedDt, 0.02);
    EXPECT_EQ(c->dataDir, "/tmp/x");
    EXPECT_EQ(c->lang, "ru");
    EXPECT_EQ(c->screenshot, "a.png");
    EXPECT_EQ(c->atFrame, 100);
    EXPECT_EQ(c->level, 25);
    EXPECT_EQ(c->recordAudio, "mix.wav");
    EXPECT_TRUE(c->autoplayEndless);
}

TEST(CommandLineTest, BadValuesAreRefusedWithCodeTwo) {
    // Besides malformed, empty or missing values and numbers out of range, the table holds clashes
    // between flags: --at-frame without --screenshot, --levels or --autoplay-mode without
    // --autoplay, and frame 9 of a run that ends after 5. A flag in the place of a value is
    // refused too, even where the value is free text such as a path.
    const std::vector<std::vector<std::string>> bad = {{"--frames", "abc"},
                                                       {"--frames", "0"},
                                                       {"--frames", "-5"},
                                                       {"--levels", "x"},
                                                       {"--seed", "-1"},
                                                       {"--seed", "1.5"},
                                                       {"--fixed-dt", "0"},
                                                       {"--fixed-dt", "2"},
                                                       {"--fixed-dt", "a"},
                                                       {"--lang", "xx"},
                                                       {"--at-frame", "5"},
                                                       {"--bogus"},
                                                       {"--frames"},
                                                       {"--levels", "2"},
                                                       {"--level", "0"},
                                                       {"--level", "ten"},
                                                       {"--level", "-3"},
                                                       {"--level"},
                                                       {"--screenshot", "a.png", "--at-frame", "9", "--frames", "5"},
                                                       {"--screenshot", "--summary"},
                                                       {"--data-dir", "--headless"},
                                                       {"--lang", ""},
                                                       {"--frames", ""},
                                                       {"--data-dir", ""},
                                                       {"--screenshot", ""},
                                                       {"--record-audio"},
                                                       {"--autoplay-mode", "endless"},
                                                       {"--autoplay", "--autoplay-mode", "hard"},
                                                       {"--autoplay", "--autoplay-mode"}};
    for (const auto& args : bad) {
        int code = 0;
        EXPECT_FALSE(Parse(args, code)) << args.front();
        EXPECT_EQ(code, 2) << args.front();
    }
}

TEST(CommandLineTest, AFlagFollowedByAnotherFlagIsNamedWithWhatItTakes) {
    // In the first case --data-dir must not be swallowed as the number of frames; the message has
    // to blame --frames, not the X left over. The second case ends the list where the value should
    // be.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--frames", "--data-dir", "X"}, "--frames takes N, not the flag --data-dir"},
        {{"--headless", "--frames"}, "--frames takes N, and none is given"},
        {{"--seed", "--autoplay"}, "--seed takes S, not the flag --autoplay"},
    };
    for (const auto& c : cases) {
        int code = 0;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Parse(c.args, code));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        // Only part of the output is compared, so text before or after the message may change
        // freely.
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
}

TEST(CommandLineTest, NoDrawRunsHeadlessAndStillDrawsAChosenScreenshotFrame) {
    int code = -1;
    // Without --frames there is no last frame to check against, and frame 30 is accepted as it
    // stands.
    const auto c = Parse({"--headless", "--no-draw", "--screenshot", "a.png", "--at-frame", "30"}, code);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->noDraw);
    EXPECT_EQ(c->atFrame, 30);
    // The first two lack --headless, which --no-draw needs: --autoplay alone does not replace it.
    const std::vector<std::vector<std::string>> bad = {
        {"--no-draw"},
        {"--no-draw", "--autoplay"},
        {"--headless", "--no-draw", "--screenshot", "a.png"},  // the last frame is not known ahead
    };
    for (const auto& args : bad) {
        int refused = 0;
        EXPECT_FALSE(Parse(args, refused)) << args.back();
        EXPECT_EQ(refused, 2) << args.back();
    }
}

TEST(CommandLineTest, BalanceReportTakesALevelRange) {
    struct Case {
        std::vector<std::string> args;
        int first, last, seeds;
    };
    // A single number is a range of one level, so "7" gives 7 to 7. Zero seeds means that --seeds
    // was not given; it cannot be mistaken for a typed value, because "--seeds 0" is refused
    // below.
    const Case good[] = {{{"--balance-report", "out", "--levels", "1-60"}, 1, 60, 0},
                         {{"--balance-report", "out", "--levels", "7", "--seeds", "3"}, 7, 7, 3},
                         {{"--balance-report", "out", "--levels", "20-20", "--data-dir", "d"}, 20, 20, 0}};
    for (const Case& g : good) {
        int code = -1;
        const auto c = Parse(g.args, code);
        // Index 3 is the text of the range in each of these cases; keep --levels in second place
        // when adding one.
        ASSERT_TRUE(c) << g.args[3];
        EXPECT_EQ(c->balanceReport, "out");
        EXPECT_EQ(c->firstLevel, g.first);
        EXPECT_EQ(c->lastLevel, g.last);
        EXPECT_EQ(c->seeds, g.seeds);
    }
    // A report needs a folder and a closed, rising range that starts at 1 or above, and it
    // excludes the flags of a played run. The reverse holds as well: --seeds belongs to a report,
    // --level-log needs --autoplay, and with --autoplay --levels is a plain count, so "1-3" is
    // refused there.
    const std::vector<std::vector<std::string>> bad = {
        {"--balance-report", "out"},
        {"--balance-report", "out", "--levels", "5-2"},
        {"--balance-report", "out", "--levels", "0-3"},
        {"--balance-report", "out", "--levels", "1-"},
        {"--balance-report", "out", "--levels", "a-b"},
        {"--balance-report", "out", "--levels", "1-3", "--seeds", "0"},
        {"--balance-report", "out", "--levels", "1-3", "--headless"},
        {"--balance-report", "out", "--levels", "1-3", "--autoplay"},
        {"--balance-report", "", "--levels", "1-3"},
        {"--seeds", "4"},
        {"--autoplay", "--levels", "1-3"},
        {"--level-log", "rows.csv"},
        {"--autoplay", "--level-log", ""},
    };
    for (const auto& args : bad) {
        int code = 0;
        EXPECT_FALSE(Parse(args, code)) << args.front() << " " << args.back();
        EXPECT_EQ(code, 2) << args.front() << " " << args.back();
    }
}

TEST(CommandLineTest, TheLossesEndlessRunsAndTimeOfARunOrAReport) {
    int code = -1;
    const auto run = Parse(
        {"--autoplay", "--level-log", "l.csv", "--losses", "real", "--until-level", "50", "--endless-runs", "2"}, code);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->losses, CommandLine::ELosses::Real);
    EXPECT_EQ(run->untilLevel, 50);
    EXPECT_EQ(run->endlessRuns, 2);
    const auto report = Parse({"--balance-report", "out", "--levels", "1-9", "--losses", "both", "--endless-runs", "0",
                               "--minutes", "2.5", "--from-runs"},
                              code);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->losses, CommandLine::ELosses::Both);
    EXPECT_TRUE(report->lossesGiven);
    // Zero is a real choice here, no Endless runs, so a flag that was not given needs another
    // mark: the -1 checked below, which cannot be typed.
    EXPECT_EQ(report->endlessRuns, 0);
    EXPECT_DOUBLE_EQ(report->minutes, 2.5);
    EXPECT_TRUE(report->fromRuns);
    const auto plain = Parse({"--balance-report", "out", "--levels", "1-9"}, code);
    ASSERT_TRUE(plain);
    // The report needs this flag beside the value of `losses`, to tell a choice that was typed
    // from one that was not.
    EXPECT_FALSE(plain->lossesGiven) << "the report then plays both";
    EXPECT_EQ(plain->endlessRuns, -1) << "the report's own default";

    // --losses, --until-level and --endless-runs shape a logged run, so with --autoplay they also
    // need --level-log. "both" makes sense only for a report, which can play two sets of runs;
    // --minutes and --from-runs belong to a report as well.
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay", "--level-log", "l.csv", "--losses", "both"},
        {"--autoplay", "--losses", "real"},
        {"--balance-report", "out", "--levels", "1-3", "--losses", "some"},
        {"--autoplay", "--until-level", "5"},
        {"--autoplay", "--level-log", "l.csv", "--until-level", "0"},
        {"--autoplay", "--level-log", "l.csv", "--endless-runs", "-1"},
        {"--autoplay", "--endless-runs", "1"},
        {"--balance-report", "out", "--levels", "1-3", "--minutes", "0"},
        {"--autoplay", "--level-log", "l.csv", "--minutes", "3"},
        {"--autoplay", "--from-runs"}};
    for (const auto& args : bad) {
        // Reset for each case: a refusal leaves 2 behind, and without this a later parse that did
        // not set the code would still pass.
        code = -1;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Parse(args, code)) << args.back();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << args.back();
        // The message opens with the program's name and then the flag at fault.
        EXPECT_NE(err.find("moo-barrage: --"), std::string::npos) << err;
    }
}

TEST(CommandLineTest, VersionAndHelpPrintAndEndWithCodeZero) {
    // Nothing is returned although nothing went wrong, so a caller must end the program with the
    // code and not treat an empty result as an error.
    for (const char* flag : {"--version", "--help"}) {
        int code = -1;
        EXPECT_FALSE(Parse({flag}, code)) << flag;
        EXPECT_EQ(code, 0) << flag;
    }
}

TEST(CommandLineTest, NoFlagsMeansAWindowUntilQuit) {
    int code = -1;
    const auto c = Parse({}, code);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->headless);
    // -1 stands for no limit of frames; a typed 0 or negative number is refused, so it can only
    // come from the default.
    EXPECT_EQ(c->frames, -1);
    EXPECT_FALSE(c->seed);
}

}  // namespace
}  // namespace moo::test
