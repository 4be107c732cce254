#include "core/WordIDs.h"

#include "platform/locale/Localization.h"

#include <algorithm>
#include <array>

namespace moo {
namespace {

constexpr std::array Names = {
#define MOO_WORD_ID_NAME(name) std::string_view(#name),
    MOO_WORD_IDS(MOO_WORD_ID_NAME)
#undef MOO_WORD_ID_NAME
};

constexpr std::array Members = {
#define MOO_WORD_ID_VALUE(name) WordIDs::name,
    MOO_WORD_IDS(MOO_WORD_ID_VALUE)
#undef MOO_WORD_ID_VALUE
};

static_assert(Names.size() == Members.size());

}  // namespace

// content/locale/en.json, built in at build time (BuiltInEnglish.cpp in the build folder).
std::string_view BuiltInEnglish();

std::string_view WordIDName(WordIDs id) {
    const auto index = static_cast<std::size_t>(id);
    return index < Names.size() ? Names[index] : std::string_view("EmptyID");
}

std::optional<WordIDs> WordIDFromName(std::string_view name) {
    const auto it = std::find(Names.begin(), Names.end(), name);
    if (it == Names.end()) return std::nullopt;
    return Members[static_cast<std::size_t>(it - Names.begin())];
}

std::span<const WordIDs> AllWordIDs() { return Members; }

std::string Localize(WordIDs id) {
    // Whatever becomes of the locale files, the English texts are there.
    static const bool builtIn = (Localization::SetBuiltInTexts(BuiltInEnglish()), true);
    (void)builtIn;
    return Localization::Text(WordIDName(id));
}

}  // namespace moo
