/*
 * Checks how numbered placeholders in a template are replaced by arguments, what happens to
 * malformed ones, and which numbers a template uses. The table of cases shares one fixed pair of
 * arguments, so only the template varies. Number output depends on the process-wide culture, which
 * the test for separators sets and puts back.
 */
#include "platform/locale/Culture.h"
#include "platform/locale/TextFormat.h"

#include "platform/core/Log.h"

#include <gmock/gmock.h>

namespace moo::test {
namespace {

using ::testing::ElementsAre;

struct FormatCase {
    const char* templ;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c) { return out << '"' << c.templ << '"'; }

class TextFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatCases, FillsPlaceholdersWithTheArguments) {
    EXPECT_EQ(TextFormat::Format(GetParam().templ, 1234567, "cows"), GetParam().expected);
}

// Placeholders may come in any order and repeat. Doubled braces stand for single ones, so "{{0}}"
// is written as "{0}" and not filled in.
INSTANTIATE_TEST_SUITE_P(Cases, TextFormatCases,
                         ::testing::Values(FormatCase{"Level {0}", "Level 1234567"},
                                           FormatCase{"{1}: {0}", "cows: 1234567"},
                                           FormatCase{"{0}/{0}", "1234567/1234567"},
                                           FormatCase{"{{0}} is {0}", "{0} is 1234567"},
                                           FormatCase{"no placeholder", "no placeholder"}, FormatCase{"", ""}));

TEST(TextFormatTest, MalformedPlaceholdersStayAsWrittenWithOneLogLine) {
    const int warnings = Log::WarningCount();
    // There is only one argument, so {2} has nothing to take, and {x is never closed.
    EXPECT_EQ(TextFormat::Format("Level {2} of {x", 5), "Level {2} of {x");
    // A different argument with the same template does not log again.
    EXPECT_EQ(TextFormat::Format("Level {2} of {x", 6), "Level {2} of {x");
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
}

TEST(TextFormatTest, NumbersAreWrittenWithoutGroupingAndWithTheCulturesSeparator) {
    Culture::Use("de_DE");
    EXPECT_EQ(TextFormat::Format("{0} {1} {2}", 1500, 2.5f, -7ll), "1500 2,5 -7");
    Culture::Use("en_US");
    EXPECT_EQ(TextFormat::Format("{0} {1}", 1500, 0.25), "1500 0.25");
    // No fixture restores the culture here, so the test does it.
    Culture::UseEnvironment();
}

TEST(TextFormatTest, PlaceholdersListsEachNumberOnce) {
    // The result is in ascending order, not in order of appearance, and the escaped {{2}} is not
    // listed.
    EXPECT_THAT(TextFormat::Placeholders("{1} of {0}, {1} {{2}}"), ElementsAre(0, 1));
    EXPECT_THAT(TextFormat::Placeholders("plain"), ElementsAre());
}

}  // namespace
}  // namespace moo::test
