/*
 * Feeds argument lists to the command line parser and checks both of its results: the optional set
 * of options, and the exit code written through a reference. A filled optional means the game
 * should start; an empty one means the process should end with that code, 2 for a refused value
 * and 0 after printing the version or help.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

std::optional<CommandLine> Parse(std::vector<std::string> args, int& code) { return CommandLine::Parse(args, code); }

TEST(CommandLineTest, EveryFlagIsRead) {
    // Starts at a value the parser does not give here, so the 0 checked below must have been
    // written by it.
    int code = -1;
    const auto c = Parse({"--headless", "--frames", "300", "--autoplay", "--levels", "3", "--seed", "42",
                          "--fixed-dt", "0.02", "--data-dir", "/tmp/x", "--lang", "ru", "--screenshot", "a.png",
                          "--at-frame", "100", "--summary", "--level", "25", "--record-audio", "mix.wav"},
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
}

TEST(CommandLineTest, BadValuesAreRefusedWithCodeTwo) {
    // Some entries are refused for their combination: --at-frame without a screenshot, or a
    // screenshot at frame 9 of a 5-frame run. A flag is not accepted as another flag's value
    // either, as in --screenshot --summary.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "abc"}, {"--frames", "0"},      {"--frames", "-5"},       {"--levels", "x"},
        {"--seed", "-1"},    {"--seed", "1.5"},      {"--fixed-dt", "0"},      {"--fixed-dt", "2"},
        {"--fixed-dt", "a"}, {"--lang", "xx"},       {"--at-frame", "5"},      {"--bogus"},
        {"--frames"},        {"--levels", "2"},      {"--level", "0"},         {"--level", "ten"},
        {"--level", "-3"},   {"--level"},      {"--screenshot", "a.png", "--at-frame", "9", "--frames", "5"},
        {"--screenshot", "--summary"}, {"--data-dir", "--headless"}, {"--lang", ""},
        {"--frames", ""},    {"--data-dir", ""},     {"--screenshot", ""}, {"--record-audio"}};
    for (const auto& args : bad) {
        int code = 0;
        EXPECT_FALSE(Parse(args, code)) << args.front();
        EXPECT_EQ(code, 2) << args.front();
    }
}

TEST(CommandLineTest, VersionAndHelpPrintAndEndWithCodeZero) {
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
    // Stands for no frame limit; it cannot be confused with a given count, since --frames refuses
    // zero and negatives.
    EXPECT_EQ(c->frames, -1);
    EXPECT_FALSE(c->seed);
}

}  // namespace
}  // namespace moo::test
