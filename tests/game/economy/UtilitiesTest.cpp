/*
 * Checks small stateless helpers for arithmetic, vector comparison, number parsing and random
 * choice, with weight on their edge cases. Two tests touch state shared by the whole process: the
 * parsing test switches the culture and restores it at its end, and the coin test seeds the random
 * generator so that its draws can be repeated.
 */
#include "economy/Utilities.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/locale/Culture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace moo::test {
namespace {

class LeastCommonMultiple : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(LeastCommonMultiple, OfTwoIntegers) {
    const auto [a, b, expected] = GetParam();
    EXPECT_EQ(Utilities::LeastCommonMultiple(a, b), expected);
    EXPECT_EQ(Utilities::LeastCommonMultiple(b, a), expected) << "the order does not matter";
}

// Zero with any number gives 0. The last pair are neighbours and so share no factor: their
// multiple is the full product, just under the 32-bit limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(Cases, LeastCommonMultiple,
                         ::testing::Values(std::tuple{4, 6, 12}, std::tuple{5, 1, 5}, std::tuple{7, 7, 7},
                                           std::tuple{3, 5, 15}, std::tuple{8, 12, 24}, std::tuple{6, 18, 18},
                                           std::tuple{1, 1, 1}, std::tuple{0, 9, 0}, std::tuple{2, 2, 2},
                                           std::tuple{46340, 46341, 2147441940}));

TEST(UtilitiesTest, CompareDistanceComparesSquaredLengths) {
    EXPECT_EQ(Utilities::CompareDistance({1, 0, 0}, {0, 2, 0}), -1);
    EXPECT_EQ(Utilities::CompareDistance({0, 0, 3}, {0, 2, 0}), 1);
    // Different directions with equal lengths: 9 + 16 = 25 and 25. Squares of whole numbers are
    // exact here, so equality is reliable.
    EXPECT_EQ(Utilities::CompareDistance({3, 4, 0}, {0, 0, -5}), 0);
}

TEST(UtilitiesTest, NoZeroReplacesOnlyAnExactZero) {
    EXPECT_EQ(Utilities::NoZero(0.f), 1.f);
    // Negative zero compares equal to zero, so it is replaced too.
    EXPECT_EQ(Utilities::NoZero(-0.f), 1.f);
    EXPECT_EQ(Utilities::NoZero(0.001f), 0.001f);
    EXPECT_EQ(Utilities::NoZero(-3.f), -3.f);
}

TEST(UtilitiesTest, FloatParseENIgnoresTheDeviceCulture) {
    // German writes 1,5 where English writes 1.5, so a parser that followed the culture would
    // misread these texts.
    Culture::Use("de_DE");
    EXPECT_EQ(Utilities::FloatParseEN("1.5"), 1.5f);
    EXPECT_EQ(Utilities::FloatParseEN("1,234.25"), 1234.25f);
    EXPECT_EQ(Utilities::FloatParseEN(" -0.125 "), -0.125f);
    EXPECT_EQ(Utilities::FloatParseEN("+2e3"), 2000.f);
    const int warnings = Log::WarningCount();
    EXPECT_EQ(Utilities::FloatParseEN("1.5 coins"), 0.f);
    EXPECT_EQ(Utilities::FloatParseEN(""), 0.f);
    // Each refused text gives 0 and one warning. "1.5 coins" is refused as a whole instead of
    // being read as 1.5.
    EXPECT_EQ(Log::WarningCount(), warnings + 2);
    Culture::UseEnvironment();
}

TEST(UtilitiesTest, TossACoinIsADrawAboveOneHalf) {
    Random::Seed(42);
    std::vector<bool> expected;
    for (int i = 0; i < 200; ++i) expected.push_back(Random::Value() > 0.5f);
    // The same seed replays the same draws, so the lists match only if each toss takes exactly one
    // draw.
    Random::Seed(42);
    std::vector<bool> tosses;
    for (int i = 0; i < 200; ++i) tosses.push_back(Utilities::TossACoin());
    EXPECT_EQ(tosses, expected);
    const auto heads = std::count(tosses.begin(), tosses.end(), true);
    EXPECT_GT(heads, 60);
    EXPECT_LT(heads, 140);
}

}  // namespace
}  // namespace moo::test
