/*
 * Shortens an integer by testing thresholds from the largest unit downwards:
 * ToMillennialNotationString enters at the top, and a value too small for one unit is handed to
 * the next smaller one, ending as plain digits below 1000. With cascade off, such a value is
 * formatted whole instead of being handed on.
 */
#include "economy/IntExtensions.h"

#include "platform/locale/Culture.h"

namespace moo {
namespace {

// Scaled in single precision, as the game always has: 999999999 becomes 1e9 and shows as 1M.
std::string Scaled(int value, float unit, std::string_view format, std::string_view letter) {
    return Culture::FormatNumber(static_cast<float>(value) / unit, format) + std::string(letter);
}

}  // namespace

std::string IntExtensions::ToKiloString(int value, std::string_view format) {
    // Negative values end here too, being below every threshold.
    if (value < KiloValue) return std::to_string(value);
    return Scaled(value, static_cast<float>(KiloValue), format, KiloLetter);
}

std::string IntExtensions::ToMilionString(int value, std::string_view format, bool cascade) {
    if (value < MilionValue) return cascade ? ToKiloString(value, format) : Culture::FormatNumber(value, format);
    return Scaled(value, static_cast<float>(MilionValue), format, MilionLetter);
}

std::string IntExtensions::ToBillionString(int value, std::string_view format, bool cascade) {
    // Both sides are rounded to single precision, where neighbouring values just below 1e9 lie 64
    // apart, so the branch already starts at 999999968.
    if (static_cast<float>(value) >= static_cast<float>(BillionValue)) {
        return Scaled(value, static_cast<float>(BillionValue), format, BillionLetter);
    }
    return cascade ? ToMilionString(value, format, true) : Culture::FormatNumber(value, format);
}

std::string IntExtensions::ToTrillionString(int value, std::string_view format, bool cascade) {
    return cascade ? ToBillionString(value, format, true) : Culture::FormatNumber(value, format);
}

std::string IntExtensions::ToMillennialNotationString(int value, std::string_view format) {
    return ToTrillionString(value, format, true);
}

}  // namespace moo
