#pragma once
// The compact number text of every counter and price: 1500 is 1.5k, two and a half million 2.5m, 1.2 billion
// 1.2M (lower-case m for millions, upper-case M for billions). Decimals use the device culture's separator;
// negative values are written as plain integers.

#include <string>
#include <string_view>

namespace moo {

class IntExtensions {
public:
    static constexpr int KiloValue = 1000;
    static constexpr std::string_view KiloLetter = "k";
    static constexpr int MilionValue = 1000000;
    static constexpr std::string_view MilionLetter = "m";
    static constexpr int BillionValue = 1000000000;
    static constexpr std::string_view BillionLetter = "M";
    static constexpr double TrillionValue = 1e12;
    static constexpr std::string_view TrillionLetter = "T";

    /// Below 1000 the plain decimal text, without the pattern; otherwise thousands through the pattern + "k".
    static std::string ToKiloString(int value, std::string_view format);
    /// Below a million: ToKiloString when cascading, else the value through the pattern.
    static std::string ToMilionString(int value, std::string_view format, bool cascade);
    /// From 1e9 (tested in single precision, so 999999999 counts) billions + "M"; below, ToMilionString
    /// (cascading) or the value through the pattern.
    static std::string ToBillionString(int value, std::string_view format, bool cascade);
    /// A 32-bit value never reaches a trillion: ToBillionString (cascading) or the value through the pattern.
    static std::string ToTrillionString(int value, std::string_view format, bool cascade);
    /// The text every display uses, with format "##0.##".
    static std::string ToMillennialNotationString(int value, std::string_view format);
};

}  // namespace moo
