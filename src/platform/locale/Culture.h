#pragma once
// The device culture, read through ICU: the decimal separator of numbers and the short date pattern.
// It comes from the environment (LC_ALL, then LANG); "C", "POSIX" or nothing mean US English.

#include <chrono>
#include <string>
#include <string_view>

namespace moo {

class Culture {
public:
    /// Takes the culture from the environment again.
    static void UseEnvironment();
    /// Uses a named culture: "de_DE", "pt-BR", "ru_RU.UTF-8".
    static void Use(std::string_view name);

    /// ICU's name of the culture in use, e.g. "de_DE".
    static const std::string& Name();
    /// Its language, e.g. "de".
    static std::string LanguageCode();
    static const std::string& DecimalSeparator();
    /// The short date pattern (ICU symbols), e.g. "dd.MM.yy".
    static const std::string& ShortDatePattern();
    /// The local date of a moment written with the short date pattern.
    static std::string FormatShortDate(std::chrono::system_clock::time_point moment);

    /// A number written with a numeric pattern such as "##0.##" and this culture's decimal separator.
    /// A float is taken at its 7 significant digits, a double at 15.
    static std::string FormatNumber(float value, std::string_view pattern);
    static std::string FormatNumber(double value, std::string_view pattern);
    static std::string FormatNumber(int value, std::string_view pattern);
};

}  // namespace moo
