#pragma once
// Texts by key in the current language, from content/locale/<code>.json (one flat object of key -> text).
// The language is kept in the stored settings and can change at run time; every shown text listens to
// OnLanguageChanged and fetches its words again.

#include "platform/core/Event.h"

#include <string>
#include <string_view>

namespace moo {

class Localization {
public:
    /// Raised after the current language changed.
    inline static Event<> OnLanguageChanged;

    static constexpr std::string_view LanguageKey = "Language";
    static constexpr std::string_view FallbackLanguage = "en";

    /// The text of key in the current language; the English text, then the built-in English text, then
    /// the key itself, when it is missing (one log line per missing key).
    static std::string Text(std::string_view key);
    /// The English texts built into the program (a table in the locale files' form): the last fallback,
    /// when the English file is missing or lacks a text. The text must outlive every use.
    static void SetBuiltInTexts(std::string_view englishTable);
    enum class EChoice { Stored, ThisRunOnly };
    /// Switches to a language ("fr") and, unless it is for this run only (a command-line flag), stores
    /// the choice; false, and nothing changes, without its table.
    static bool SetLanguage(std::string_view code, EChoice choice = EChoice::Stored);
    /// The stored language, else the device's when there is a table for it, else English.
    static const std::string& Language();
    /// Whether there is a table for the language.
    static bool HasLanguage(std::string_view code);
    /// Forgets the loaded tables and the current language; both are read again on next use.
    static void Reload();
};

}  // namespace moo
