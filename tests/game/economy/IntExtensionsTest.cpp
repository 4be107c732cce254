/*
 * Checks how whole numbers are shortened to texts such as 1.5k, with k for thousands, m for
 * millions and a capital M for billions. One set of cases covers the full notation and the
 * trillion form that must agree with it. Another compares the single steps with cascade on, where
 * smaller numbers pass down to the lower suffixes, and off, where they are written out by the
 * pattern. The decimal separator comes from the current culture, which the fixture sets and hands
 * back.
 */
#include "economy/IntExtensions.h"

#include "platform/locale/Culture.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

// At least one digit before the separator and at most two after it, with trailing zeros dropped,
// so 1.50 is written as 1.5.
constexpr const char* Pattern = "##0.##";

// Numbers are written for a known culture, whatever the machine's.
class IntExtensionsTest : public ::testing::Test {
protected:
    IntExtensionsTest() { Culture::Use("en_US"); }
    ~IntExtensionsTest() override { Culture::UseEnvironment(); }
};

struct NotationCase {
    int value;
    const char* expected;
};

// GoogleTest prints a parameter through this operator. Without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const NotationCase& c) { return out << c.value; }

class MillennialNotation : public IntExtensionsTest, public ::testing::WithParamInterface<NotationCase> {};

TEST_P(MillennialNotation, WritesTheCompactText) {
    EXPECT_EQ(IntExtensions::ToMillennialNotationString(GetParam().value, Pattern), GetParam().expected);
    EXPECT_EQ(IntExtensions::ToTrillionString(GetParam().value, Pattern, true), GetParam().expected)
        << "orb hit points use the trillion form with cascade on, which is the same";
}

// The suffix is chosen before rounding: 999999 is below a million, so it becomes 999.999 thousand
// and is then rounded to 1000k. 12345 gives 12.345 and so 12.35k. Negative numbers are below every
// threshold and are written out in full.
INSTANTIATE_TEST_SUITE_P(Cases, MillennialNotation,
                         ::testing::Values(NotationCase{0, "0"}, NotationCase{999, "999"}, NotationCase{1000, "1k"},
                                           NotationCase{1500, "1.5k"}, NotationCase{12345, "12.35k"},
                                           NotationCase{999999, "1000k"}, NotationCase{1000000, "1m"},
                                           NotationCase{2500000, "2.5m"}, NotationCase{1200000000, "1.2M"},
                                           // One billion minus one is 1e9 as a float.
                                           NotationCase{999999999, "1M"}, NotationCase{2147483647, "2.15M"},
                                           NotationCase{-5000, "-5000"}, NotationCase{-2000000, "-2000000"}));

struct StepCase {
    const char* name;
    // A plain function pointer, so one test body can run all the steps. It cannot carry a cascade
    // setting, which is why the wrappers below fix that argument by name.
    std::string (*format)(int, std::string_view);
    int value;
    const char* pattern;
    const char* expected;
};

class NotationSteps : public IntExtensionsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(NotationSteps, CascadeOrPattern) {
    EXPECT_EQ(GetParam().format(GetParam().value, GetParam().pattern), GetParam().expected);
}

std::string Kilo(int v, std::string_view f) { return IntExtensions::ToKiloString(v, f); }
std::string MilionCascade(int v, std::string_view f) { return IntExtensions::ToMilionString(v, f, true); }
std::string MilionPlain(int v, std::string_view f) { return IntExtensions::ToMilionString(v, f, false); }
std::string BillionCascade(int v, std::string_view f) { return IntExtensions::ToBillionString(v, f, true); }
std::string BillionPlain(int v, std::string_view f) { return IntExtensions::ToBillionString(v, f, false); }
std::string TrillionPlain(int v, std::string_view f) { return IntExtensions::ToTrillionString(v, f, false); }

// The pattern 0.00 forces two decimals, so 5 against 5.00 shows whether it was applied. With
// cascade on, 1500 goes down to the kilo step and gives 1.5k; with it off, the same number stays
// 1500. An int ends near 2.1 billion, so the plain trillion form cannot reach its own suffix and
// always uses the pattern.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotationSteps,
    ::testing::Values(StepCase{"KiloBelow1000SkipsThePattern", Kilo, 5, "0.00", "5"},
                      StepCase{"KiloFrom1000UsesThePattern", Kilo, 5000, "0.00", "5.00k"},
                      StepCase{"MilionCascadingSkipsThePatternBelow1000", MilionCascade, 5, "0.00", "5"},
                      StepCase{"MilionPlainUsesThePatternBelowAMillion", MilionPlain, 5, "0.00", "5.00"},
                      StepCase{"MilionPlainWritesThousandsWhole", MilionPlain, 1500, Pattern, "1500"},
                      StepCase{"MilionFromAMillion", MilionPlain, 3250000, Pattern, "3.25m"},
                      StepCase{"BillionCascadingReachesKilo", BillionCascade, 1500, Pattern, "1.5k"},
                      StepCase{"BillionPlainBelowABillion", BillionPlain, 2500000, Pattern, "2500000"},
                      StepCase{"BillionPlainFromABillion", BillionPlain, 1200000000, Pattern, "1.2M"},
                      StepCase{"TrillionPlainUsesThePattern", TrillionPlain, 2500000, Pattern, "2500000"}),
    [](const ::testing::TestParamInfo<StepCase>& step) { return std::string(step.param.name); });

// The culture is changed between calls, so it has to be looked up on each call and not kept from
// an earlier one. Only the separator changes; the suffixes stay the same.
TEST_F(IntExtensionsTest, DecimalsUseTheDeviceCulturesSeparator) {
    Culture::Use("de_DE");
    EXPECT_EQ(IntExtensions::ToMillennialNotationString(1500, Pattern), "1,5k");
    EXPECT_EQ(IntExtensions::ToMillennialNotationString(2500000, Pattern), "2,5m");
    Culture::Use("ru_RU");
    EXPECT_EQ(IntExtensions::ToMillennialNotationString(1200000000, Pattern), "1,2M");
}

}  // namespace
}  // namespace moo::test
