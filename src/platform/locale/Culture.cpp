/*
 * Keeps one process-wide culture, built from the environment on first use and rewritten in place
 * by Use and UseEnvironment. Apply resolves a name to an ICU locale and caches its decimal
 * separator, short date pattern and date formatter, which the static accessors and formatters then
 * read. Name, DecimalSeparator and ShortDatePattern return references into that state, so a later
 * change of culture changes the text behind them.
 */
#include "platform/locale/Culture.h"

#include "platform/core/Log.h"
#include "platform/locale/NumberPattern.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace moo {
namespace {

constexpr const char* DefaultCulture = "en_US";

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// "fr_FR.UTF-8@euro" -> "fr_FR"; "C" and "POSIX" are no culture.
std::string CleanName(std::string_view raw) {
    std::string name(raw.substr(0, raw.find_first_of(".@")));
    if (name == "C" || name == "POSIX") name.clear();
    return name;
}

// A variable that is unset, empty, "C" or "POSIX" counts as absent and the next one is tried:
// LC_ALL=C with LANG=de_DE.UTF-8 gives "de_DE".
std::string EnvironmentName() {
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        const std::string name = CleanName(value);
        if (!name.empty()) return name;
    }
    return DefaultCulture;
}

struct State {
    std::string name;
    std::string language;
    std::string decimalSeparator = ".";
    std::string shortDatePattern;
    std::unique_ptr<icu::DateFormat> shortDate;

    void Apply(std::string_view requested) {
        std::string cleaned = CleanName(requested);
        if (cleaned.empty()) cleaned = DefaultCulture;
        std::replace(cleaned.begin(), cleaned.end(), '-', '_');  // language tags name the same cultures
        icu::Locale locale(cleaned.c_str());
        if (locale.isBogus() || *locale.getLanguage() == '\0') {
            Log::Warning("culture '{}' is not known; {} is used", std::string(requested), DefaultCulture);
            locale = icu::Locale(DefaultCulture);
        }
        // Read back from the locale, not from the request, so after the fallback above the name
        // matches the culture really in use.
        name = locale.getName();
        language = locale.getLanguage();

        UErrorCode status = U_ZERO_ERROR;
        const icu::DecimalFormatSymbols symbols(locale, status);
        decimalSeparator = U_SUCCESS(status)
                               ? Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol))
                               : std::string(".");

        shortDate.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
        shortDatePattern.clear();
        // Only SimpleDateFormat can tell its pattern; with another formatter class, or none, the
        // cast gives null and the pattern stays empty.
        if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(shortDate.get())) {
            icu::UnicodeString pattern;
            shortDatePattern = Utf8(simple->toPattern(pattern));
        }
        if (!shortDate) Log::Warning("culture {} has no short date format; dates are written as ISO dates", name);
    }
};

State& Current() {
    static State state = [] {
        State s;
        s.Apply(EnvironmentName());
        return s;
    }();
    return state;
}

}  // namespace

void Culture::UseEnvironment() { Current().Apply(EnvironmentName()); }
void Culture::Use(std::string_view name) { Current().Apply(name); }
const std::string& Culture::Name() { return Current().name; }
std::string Culture::LanguageCode() { return Current().language; }
const std::string& Culture::DecimalSeparator() { return Current().decimalSeparator; }
const std::string& Culture::ShortDatePattern() { return Current().shortDatePattern; }

std::string Culture::FormatShortDate(std::chrono::system_clock::time_point moment) {
    // ICU's UDate is a double counting milliseconds from the Unix epoch, the epoch system_clock
    // uses too.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch());
    const auto when = static_cast<UDate>(milliseconds.count());
    State& state = Current();
    if (!state.shortDate) {
        const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
        std::tm local{};
        localtime_r(&seconds, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return text;
    }
    icu::UnicodeString text;
    state.shortDate->format(when, text);
    return Utf8(text);
}

std::string Culture::FormatNumber(float value, std::string_view pattern) {
    // 0.1f widened to double is about 0.100000001490116; cut to 7 significant digits it is 0.1
    // again.
    return NumberPattern::Format(static_cast<double>(value), pattern, 7, DecimalSeparator());
}

std::string Culture::FormatNumber(double value, std::string_view pattern) {
    return NumberPattern::Format(value, pattern, 15, DecimalSeparator());
}

std::string Culture::FormatNumber(int value, std::string_view pattern) {
    // A 32-bit int has at most 10 digits and converts to double exactly, so 15 digits lose
    // nothing.
    return NumberPattern::Format(static_cast<double>(value), pattern, 15, DecimalSeparator());
}

}  // namespace moo
