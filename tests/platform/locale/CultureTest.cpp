/*
 * Checks how a culture is chosen, from the environment or by name, and how it then writes dates
 * and numbers. The culture is process-wide state, as are the environment variables, so the fixture
 * saves LC_ALL and LANG when it is built and restores them when it goes. A test that changes the
 * variables must call UseEnvironment afterwards for the culture to follow. The tables of cases run
 * through parameterized tests on top of that fixture.
 */
#include "platform/locale/Culture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace moo::test {
namespace {

// Sets environment variables for one test and puts the old values and the culture back afterwards.
class CultureTest : public ::testing::Test {
protected:
    // The variables go back first, because UseEnvironment reads them.
    ~CultureTest() override {
        Restore("LC_ALL", lcAll);
        Restore("LANG", lang);
        Culture::UseEnvironment();
    }

    // Null removes the variable, which is not the same as setting it to an empty text.
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    // Local noon of a day, so that no time zone moves it to another date.
    static std::chrono::system_clock::time_point LocalNoon(int year, int month, int day) {
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so 2024-03-05 is stored as 124, 2, 5.
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = 12;
        // A negative value lets mktime work out whether daylight saving time applies on that day.
        local.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&local));
    }

private:
    // Copies the text, since the pointer from getenv may not survive a later setenv or unsetenv.
    static std::optional<std::string> Read(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        Set(name, value ? value->c_str() : nullptr);
    }

    // These initializers run while the fixture is built, before a test body can change the
    // variables.
    std::optional<std::string> lcAll = Read("LC_ALL");
    std::optional<std::string> lang = Read("LANG");
};

struct EnvironmentCase {
    const char* lcAll;
    const char* lang;
    const char* culture;
    const char* decimalSeparator;
};

// Lets GoogleTest print a readable case; streaming a null pointer directly is not allowed, hence
// "(unset)".
std::ostream& operator<<(std::ostream& out, const EnvironmentCase& c) {
    return out << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)") << " LANG=" << (c.lang ? c.lang : "(unset)");
}

class CultureFromEnvironment : public CultureTest, public ::testing::WithParamInterface<EnvironmentCase> {};

TEST_P(CultureFromEnvironment, GivesTheCultureAndItsDecimalSeparator) {
    Set("LC_ALL", GetParam().lcAll);
    Set("LANG", GetParam().lang);
    Culture::UseEnvironment();
    EXPECT_EQ(Culture::Name(), GetParam().culture);
    EXPECT_EQ(Culture::DecimalSeparator(), GetParam().decimalSeparator);
}

// LC_ALL wins over LANG unless it is unset or empty. The encoding and the part after @ are cut
// off, and both "C" and no setting at all end up as en_US.
INSTANTIATE_TEST_SUITE_P(Cases, CultureFromEnvironment,
                         ::testing::Values(EnvironmentCase{"de_DE.UTF-8", "en_US.UTF-8", "de_DE", ","},
                                           EnvironmentCase{nullptr, "fr_FR.UTF-8", "fr_FR", ","},
                                           EnvironmentCase{"", "ru_RU.UTF-8", "ru_RU", ","},
                                           EnvironmentCase{nullptr, "pt_BR.UTF-8@euro", "pt_BR", ","},
                                           EnvironmentCase{"en_GB.UTF-8", nullptr, "en_GB", "."},
                                           EnvironmentCase{"C", "C.UTF-8", "en_US", "."},
                                           EnvironmentCase{nullptr, nullptr, "en_US", "."}));

TEST_F(CultureTest, LanguageCodeIsTheCulturesLanguage) {
    // The hyphen form is accepted and comes back with an underscore.
    Culture::Use("es-ES");
    EXPECT_EQ(Culture::Name(), "es_ES");
    EXPECT_EQ(Culture::LanguageCode(), "es");
}

struct DateCase {
    const char* culture;
    const char* date;  // 2024-03-05
};

std::ostream& operator<<(std::ostream& out, const DateCase& c) { return out << c.culture; }

class CultureShortDate : public CultureTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(CultureShortDate, WritesTheLocalDateWithTheCulturesPattern) {
    Culture::Use(GetParam().culture);
    EXPECT_FALSE(Culture::ShortDatePattern().empty());
    EXPECT_EQ(Culture::FormatShortDate(LocalNoon(2024, 3, 5)), GetParam().date) << Culture::ShortDatePattern();
}

// Day 5 and month 3 differ, so their order shows, and as single digits they also show which
// cultures pad with a zero.
INSTANTIATE_TEST_SUITE_P(Cases, CultureShortDate,
                         ::testing::Values(DateCase{"en_US", "3/5/24"}, DateCase{"de_DE", "05.03.24"},
                                           DateCase{"fr_FR", "05/03/2024"}, DateCase{"ru_RU", "05.03.2024"},
                                           DateCase{"it_IT", "05/03/24"}, DateCase{"es_ES", "5/3/24"}));

TEST_F(CultureTest, NumbersUseTheCulturesSeparator) {
    Culture::Use("de_DE");
    EXPECT_EQ(Culture::FormatNumber(1.5f, "##0.##"), "1,5");
    Culture::Use("en_US");
    EXPECT_EQ(Culture::FormatNumber(1.5f, "##0.##"), "1.5");
    EXPECT_EQ(Culture::FormatNumber(1234567, "##0.##"), "1234567") << "no group separators";
}

}  // namespace
}  // namespace moo::test
