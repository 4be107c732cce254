#pragma once
// Numbers written with a custom numeric pattern such as "##0.##": '0' is a digit always written, '#' a digit
// written only when significant, '.' the decimal point; text before the first and after the last digit
// placeholder is written as it stands. There are no group separators.

#include <string>
#include <string_view>

namespace moo {

class NumberPattern {
public:
    /// The value is first taken to significantDigits significant digits, then rounded half away from zero
    /// to the decimals the pattern allows; a negative value that rounds to zero is written without sign.
    static std::string Format(double value, std::string_view pattern, int significantDigits,
                              std::string_view decimalSeparator);
};

}  // namespace moo
