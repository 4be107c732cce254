/*
 * Looks up texts by key through a chain of fallbacks: the current language's table, the English
 * table, the table built into the program and finally the key itself. Tables and the current
 * language are loaded on first use into one shared State and kept there until Reload. SetLanguage
 * replaces the current language, optionally stores the choice, and raises OnLanguageChanged when
 * the code differs from the previous one.
 */
#include "platform/locale/Localization.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"
#include "platform/locale/Culture.h"
#include "platform/storage/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace moo {
namespace fs = std::filesystem;
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    std::map<std::string, Table, std::less<>> tables;
    // Only a view of the caller's text; builtIn stays unset until a lookup first needs it parsed.
    std::string_view builtInText;
    std::optional<Table> builtIn;
    std::string current;
    // Holds "language/key" entries, such as "fr/title", that have already been logged.
    std::set<std::string, std::less<>> reported;
};

State& TheState() {
    static State state;
    return state;
}

// Codes name files, so only plain language codes are taken ("pt", "pt_BR", "zh-Hant").
bool IsCode(std::string_view code) {
    if (code.empty() || code.size() > 16) return false;
    for (const char c : code) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && c != '_' && c != '-') return false;
    }
    return true;
}

fs::path TableFile(std::string_view code) { return Paths::Content("locale/" + std::string(code) + ".json"); }

Table Parse(std::string_view text, const std::string& name) {
    Table table;
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // check catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("locale table {} is not a JSON object of texts; its texts fall back to English", name);
        return table;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            table.emplace(key, value.get<std::string>());
        } else {
            Log::Error("locale table {}: \"{}\" is not a text and is skipped", name, key);
        }
    }
    return table;
}

Table ReadTable(std::string_view code) {
    const fs::path file = TableFile(code);
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        Log::Error("locale table {} cannot be read; its texts fall back to English{}", file.string(),
                   code == Localization::FallbackLanguage ? ", built into the game" : "");
        // TableOf caches this empty table too, so an unreadable file is tried and logged once
        // until Reload.
        return {};
    }
    return Parse(*text, file.string());
}

const std::string* FindBuiltIn(std::string_view key) {
    State& state = TheState();
    if (!state.builtIn) state.builtIn = Parse(state.builtInText, "built into the game");
    const auto it = state.builtIn->find(key);
    return it == state.builtIn->end() ? nullptr : &it->second;
}

const Table& TableOf(std::string_view code) {
    State& state = TheState();
    auto it = state.tables.find(code);
    // Map nodes do not move on insertion, so a table reference stays valid while other languages
    // load; Reload ends its life.
    if (it == state.tables.end()) it = state.tables.emplace(std::string(code), ReadTable(code)).first;
    return it->second;
}

const std::string* Find(std::string_view code, std::string_view key) {
    const Table& table = TableOf(code);
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

void ReportOnce(std::string_view language, std::string_view key, std::string_view what) {
    std::string id = std::string(language) + "/" + std::string(key);
    // insert reports false for an id already present, which silences repeated lookups of one key.
    if (!TheState().reported.insert(std::move(id)).second) return;
    Log::Warning("locale {}: no text for \"{}\"; {}", language, key, what);
}

}  // namespace

const std::string& Localization::Language() {
    State& state = TheState();
    // An empty code means the language is not decided yet. A stored language without a table is
    // passed over here but left in the settings.
    if (state.current.empty()) {
        const std::string stored = StoredSettings::GetString(LanguageKey);
        const std::string device = Culture::LanguageCode();
        if (!stored.empty() && HasLanguage(stored)) {
            state.current = stored;
        } else if (HasLanguage(device)) {
            state.current = device;
        } else {
            state.current = FallbackLanguage;
        }
    }
    return state.current;
}

std::string Localization::Text(std::string_view key) {
    const std::string& language = Language();
    if (const std::string* text = Find(language, key)) return *text;
    if (language != FallbackLanguage) {
        if (const std::string* english = Find(FallbackLanguage, key)) {
            ReportOnce(language, key, "the English text is shown");
            return *english;
        }
    }
    if (!TheState().builtInText.empty()) {
        if (const std::string* builtIn = FindBuiltIn(key)) {
            ReportOnce(language, key, "the English text built into the game is shown");
            return *builtIn;
        }
    }
    ReportOnce(language, key, "the key is shown");
    return std::string(key);
}

void Localization::SetBuiltInTexts(std::string_view englishTable) {
    State& state = TheState();
    // The parsed copy belongs to the old text, so it is dropped and the next fallback lookup
    // parses the new one.
    state.builtInText = englishTable;
    state.builtIn.reset();
}

bool Localization::SetLanguage(std::string_view code, EChoice choice) {
    if (!HasLanguage(code)) {
        Log::Warning("no locale table for language \"{}\"; the language stays {}", code, Language());
        return false;
    }
    // A copy is needed because Language() returns a reference to the very string the next line
    // overwrites.
    const std::string previous = Language();
    TheState().current = std::string(code);
    if (choice == EChoice::Stored) {
        StoredSettings::SetString(LanguageKey, code);
        StoredSettings::Save();
    }
    // Choosing the language already in use still stores it: with "de" taken from the device,
    // SetLanguage("de") saves "de" but raises no event.
    if (previous != code) OnLanguageChanged.Invoke();
    return true;
}

bool Localization::HasLanguage(std::string_view code) {
    std::error_code ec;
    // IsCode runs first, so a code with dots or slashes never becomes a path. The error_code
    // overload turns file system errors into false instead of an exception.
    return IsCode(code) && fs::is_regular_file(TableFile(code), ec);
}

// Raises no event, and a language chosen for this run only is forgotten. The built-in texts stay,
// and missing keys are logged afresh.
void Localization::Reload() {
    State& state = TheState();
    state.tables.clear();
    state.current.clear();
    state.reported.clear();
}

}  // namespace moo
