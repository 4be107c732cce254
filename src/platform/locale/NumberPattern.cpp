/*
 * Formats a double by working on strings of decimal digits. Parse splits the pattern into prefix,
 * suffix and digit limits; Format takes the significant digits from scientific text, cuts them at
 * the decimal point, rounds the fraction, then trims or pads both parts and joins them. Rounding
 * has to come before trimming, because a carry can leave new trailing zeros and lengthen the
 * integer part.
 */
#include "platform/locale/NumberPattern.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace moo {
namespace {

struct Layout {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool hasPlaceholders = false;
};

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

Layout Parse(std::string_view pattern) {
    Layout layout;
    const auto first = std::find_if(pattern.begin(), pattern.end(), IsPlaceholder);
    if (first == pattern.end()) {
        layout.prefix = std::string(pattern);
        return layout;
    }
    layout.hasPlaceholders = true;
    // base() of the reverse iterator lies one past the placeholder found, so it serves as an
    // exclusive end.
    const auto last = std::find_if(pattern.rbegin(), pattern.rend(), IsPlaceholder).base();
    // A point right after the last placeholder ("0.") still belongs to the number.
    auto end = last;
    if (end != pattern.end() && *end == '.') ++end;
    layout.prefix = std::string(pattern.begin(), first);
    layout.suffix = std::string(end, pattern.end());

    const std::string_view number(&*first, static_cast<std::size_t>(end - first));
    const std::size_t point = number.find('.');
    const std::string_view integer = number.substr(0, point);
    // Only '0' sets a minimum: "##0" gives 1, while "#.##" gives 0 and writes 0.5 without a
    // leading zero.
    layout.minIntegerDigits = static_cast<int>(std::count(integer.begin(), integer.end(), '0'));
    if (point != std::string_view::npos) {
        int index = 0;
        for (const char c : number.substr(point + 1)) {
            if (!IsPlaceholder(c)) continue;
            ++index;
            // The last '0' decides, even behind a '#': "0.#0" needs two decimals.
            if (c == '0') layout.minDecimals = index;
        }
        layout.maxDecimals = index;
    }
    return layout;
}

// Adds one unit in the last place of a digit string; true when it carried past the first digit.
bool Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    // An empty string counts as carried too, so with no decimals allowed the round-up passes
    // straight to the integer part.
    return true;
}

}  // namespace

std::string NumberPattern::Format(double value, std::string_view pattern, int significantDigits,
                                  std::string_view decimalSeparator) {
    const Layout layout = Parse(pattern);
    if (!layout.hasPlaceholders) return layout.prefix;
    if (!std::isfinite(value)) return fmt::format("{}", value);

    // Scientific text gives exactly the significant digits and the decimal exponent.
    const std::string scientific = fmt::format("{:.{}e}", std::fabs(value), std::max(significantDigits, 1) - 1);
    const std::size_t e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    // Number of digits before the point. At 7 digits 1234.5 is "1.234500e+03": mantissa "1234500",
    // count 4, so "1234" and "500". 0.05 has exponent -2 and count -1, so one zero goes before the
    // mantissa in the fraction.
    const int integerCount = value == 0.0 ? 1 : exponent + 1;

    std::string integer;
    std::string fraction;
    if (integerCount > 0) {
        const auto take = static_cast<std::size_t>(std::min<int>(integerCount, static_cast<int>(mantissa.size())));
        integer = mantissa.substr(0, take);
        // Places beyond the significant digits become zeros: 123456789 at 7 digits is written
        // 123456800.
        integer.append(static_cast<std::size_t>(integerCount) - take, '0');
        fraction = mantissa.substr(take);
    } else {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-integerCount), '0') + mantissa;
    }

    const auto maxDecimals = static_cast<std::size_t>(layout.maxDecimals);
    if (fraction.size() > maxDecimals) {
        const bool roundUp = fraction[maxDecimals] >= '5';
        fraction.resize(maxDecimals);
        // Each step runs only if the one before carried. 9.996 with two decimals: "99" becomes
        // "00", "9" becomes "0", and the inserted '1' makes "10".
        if (roundUp && Increment(fraction) && Increment(integer)) integer.insert(integer.begin(), '1');
    }
    const auto minDecimals = static_cast<std::size_t>(layout.minDecimals);
    while (fraction.size() > minDecimals && fraction.back() == '0') fraction.pop_back();
    if (fraction.size() < minDecimals) fraction.append(minDecimals - fraction.size(), '0');

    // Also removes the lone "0" of a value below one; the padding below restores as many zeros as
    // the pattern demands. For all zeros the search gives npos, which min turns into the full
    // length.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.size() < static_cast<std::size_t>(layout.minIntegerDigits)) {
        integer.insert(0, static_cast<std::size_t>(layout.minIntegerDigits) - integer.size(), '0');
    }

    const bool anyDigit =
        integer.find_first_not_of('0') != std::string::npos || fraction.find_first_not_of('0') != std::string::npos;
    std::string out = value < 0.0 && anyDigit ? "-" : "";
    out += layout.prefix;
    out += integer;
    if (!fraction.empty()) {
        out += decimalSeparator;
        out += fraction;
    }
    out += layout.suffix;
    return out;
}

}  // namespace moo
