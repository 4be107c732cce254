/*
 * Runs one table of cases through NumberPattern::Format, which writes a number by a pattern of #
 * and 0 places. The decimal separator is passed in, so no culture has to be set up here. One
 * parameterized test does all the comparing, and a new case only needs a new row.
 */
#include "platform/locale/NumberPattern.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

// The digits field is the number of significant digits the value is reduced to before the pattern
// rounds it.
struct PatternCase {
    double value;
    const char* pattern;
    int digits;
    const char* separator;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const PatternCase& c) {
    return out << c.value << " as " << c.pattern << " -> " << c.expected;
}

class NumberPatternCases : public ::testing::TestWithParam<PatternCase> {};

TEST_P(NumberPatternCases, Format) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(NumberPattern::Format(c.value, c.pattern, c.digits, c.separator), c.expected)
        << c.value << " with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPatternCases,
    ::testing::Values(PatternCase{1.5, "##0.##", 7, ".", "1.5"}, PatternCase{1.0, "##0.##", 7, ".", "1"},
                      PatternCase{0.0, "##0.##", 7, ".", "0"},
                      // 12.345f is 12.3450002...; seven digits give 12.34500, which rounds half away from zero.
                      PatternCase{static_cast<double>(12.345f), "##0.##", 7, ".", "12.35"},
                      PatternCase{2.999, "##0.##", 7, ".", "3"}, PatternCase{999.996, "##0.##", 7, ".", "1000"},
                      PatternCase{0.004, "##0.##", 7, ".", "0"}, PatternCase{-0.004, "##0.##", 7, ".", "0"},
                      PatternCase{-2.5, "##0.##", 7, ".", "-2.5"}, PatternCase{5.0, "0.00", 15, ".", "5.00"},
                      PatternCase{0.5, "#.##", 7, ".", ".5"}, PatternCase{7.0, "000", 7, ".", "007"},
                      PatternCase{2.5, "##0", 7, ".", "3"}, PatternCase{-2.5, "##0", 7, ".", "-3"},
                      PatternCase{1234567.0, "##0.##", 15, ".", "1234567"},
                      PatternCase{0.000123, "0.####", 7, ".", "0.0001"}, PatternCase{3.25, "x#0.0 y", 7, ".", "x3.3 y"},
                      PatternCase{1.5, "##0.##", 7, ",", "1,5"}, PatternCase{1.5, "no digits", 7, ".", "no digits"}));

}  // namespace
}  // namespace moo::test
