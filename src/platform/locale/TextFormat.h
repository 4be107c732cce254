#pragma once
// Composite formatting of localised templates: "{0}", "{1}", ... are replaced by the arguments and "{{", "}}"
// stand for braces. Integers are written in decimal without grouping, floating values with the culture's
// decimal separator. A malformed placeholder is left as it stands, with one log line per template.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace moo {

class TextFormat {
public:
    template <class... Args>
    static std::string Format(std::string_view templ, const Args&... args) {
        const std::array<std::string, sizeof...(Args)> texts{ToText(args)...};
        return FormatTexts(templ, texts);
    }

    static std::string FormatTexts(std::string_view templ, std::span<const std::string> args);
    /// The placeholder numbers a template uses, ascending, each once.
    static std::vector<int> Placeholders(std::string_view templ);

private:
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return FloatText(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return DoubleText(static_cast<double>(value));
        } else {
            return std::string(std::string_view(value));
        }
    }
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
};

}  // namespace moo
