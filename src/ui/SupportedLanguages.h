#pragma once
// The languages the game offers, with the values its language buttons are configured with, and the code of
// each language's table in content/locale.

#include <optional>
#include <string_view>

namespace moo {

enum class SupportedLanguages {
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
};

inline constexpr SupportedLanguages AllSupportedLanguages[] = {
    SupportedLanguages::English, SupportedLanguages::French,     SupportedLanguages::German,
    SupportedLanguages::Italian, SupportedLanguages::Portuguese, SupportedLanguages::Russian,
    SupportedLanguages::Spanish,
};

/// The code that Localization::SetLanguage takes.
constexpr std::string_view LanguageCode(SupportedLanguages language) {
    switch (language) {
        case SupportedLanguages::English:
            return "en";
        case SupportedLanguages::French:
            return "fr";
        case SupportedLanguages::German:
            return "de";
        case SupportedLanguages::Italian:
            return "it";
        case SupportedLanguages::Portuguese:
            return "pt";
        case SupportedLanguages::Russian:
            return "ru";
        case SupportedLanguages::Spanish:
            return "es";
    }
    return "en";
}

constexpr std::optional<SupportedLanguages> LanguageFromCode(std::string_view code) {
    for (const SupportedLanguages language : AllSupportedLanguages) {
        if (LanguageCode(language) == code) return language;
    }
    return std::nullopt;
}

}  // namespace moo
