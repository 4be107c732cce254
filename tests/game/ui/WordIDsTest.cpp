/*
 * Checks that text identifiers, supported languages and the shipped JSON tables agree with one
 * another, and that Localize returns the right text from them. The table checks read the files
 * directly, so a bad translation is told apart from a fault in the localization code. The language
 * and content folder are shared by the whole process, so the fixtures that change them reload the
 * localization when they finish.
 */
#include "core/WordIDs.h"
#include "ui/SupportedLanguages.h"

#include "platform/core/Paths.h"
#include "platform/locale/Localization.h"

#include "platform/storage/TempDataFolder.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include <fstream>
#include <set>

namespace moo::test {
namespace {

// Parses with exceptions off: a missing or malformed file gives a discarded value, for which
// is_object() is false. Callers check that before they look up any text.
nlohmann::json ReadTable(std::string_view code) {
    std::ifstream in(Paths::Content("locale/" + std::string(code) + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(WordIDsTest, EveryMemberHasItsOwnNameAndIsFoundByIt) {
    EXPECT_EQ(WordIDName(WordIDs::PlayID), "PlayID");
    EXPECT_EQ(WordIDName(WordIDs::Trophy_CompletedID), "Trophy_CompletedID");
    std::set<std::string_view> names;
    for (const WordIDs id : AllWordIDs()) {
        const std::string_view name = WordIDName(id);
        // insert reports false for a name already in the set, so two members sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(WordIDFromName(name), id) << name;
    }
    EXPECT_FALSE(WordIDFromName("NoSuchID"));
}

TEST(WordIDsTest, TheGamesNamedMembersExist) {
    for (const char* name : {"EmptyID", "PlayID", "LevelID", "HighscoreID", "NewHighscoreEndlessID", "ReachLevelID",
                             "Trophy_CompletedID", "UpgradeSkinID", "UpgradeWeaponDamageID"}) {
        EXPECT_TRUE(WordIDFromName(name)) << name;
    }
}

// Pins the number and the code of each language. The numbers have gaps, so they are not positions
// in a list, and putting a language in between must not shift them.
TEST(SupportedLanguagesTest, ValuesAndCodes) {
    const std::vector<std::tuple<SupportedLanguages, int, std::string_view>> expected = {
        {SupportedLanguages::English, 10, "en"},    {SupportedLanguages::French, 14, "fr"},
        {SupportedLanguages::German, 15, "de"},     {SupportedLanguages::Italian, 21, "it"},
        {SupportedLanguages::Portuguese, 28, "pt"}, {SupportedLanguages::Russian, 30, "ru"},
        {SupportedLanguages::Spanish, 34, "es"}};
    for (const auto& [language, value, code] : expected) {
        EXPECT_EQ(static_cast<int>(language), value);
        EXPECT_EQ(LanguageCode(language), code);
        EXPECT_EQ(LanguageFromCode(code), language);
    }
    EXPECT_FALSE(LanguageFromCode("nl"));
}

class LocaleTable : public ::testing::TestWithParam<SupportedLanguages> {};

// Compares a table with the members in both directions: each member needs a text, and each text
// needs a member. Placeholders must match the English ones, because the same arguments are filled
// in whatever the language.
TEST_P(LocaleTable, HoldsEveryMemberWithTheEnglishPlaceholders) {
    const std::string_view code = LanguageCode(GetParam());
    const nlohmann::json table = ReadTable(code);
    const nlohmann::json english = ReadTable("en");
    ASSERT_TRUE(table.is_object()) << code << " table is not a JSON object";
    ASSERT_TRUE(english.is_object());

    for (const WordIDs id : AllWordIDs()) {
        const std::string name(WordIDName(id));
        // Stops the test at a missing or non-text entry, because the lines below read it as a
        // string without checking again.
        ASSERT_TRUE(table.contains(name) && table[name].is_string()) << code << " lacks " << name;
        const std::string text = table[name].get<std::string>();
        // EmptyID is the one member whose text may be empty.
        EXPECT_TRUE(id == WordIDs::EmptyID || !text.empty()) << code << " " << name << " is empty";
        EXPECT_EQ(TextFormat::Placeholders(text), TextFormat::Placeholders(english[name].get<std::string>()))
            << code << " " << name << ": \"" << text << "\"";
    }
    for (const auto& item : table.items()) {
        EXPECT_TRUE(WordIDFromName(item.key())) << code << " has a text for no member: " << item.key();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LocaleTable, ::testing::ValuesIn(AllSupportedLanguages),
                         [](const ::testing::TestParamInfo<SupportedLanguages>& language) {
                             // Names each instance after its language code, so a failure report
                             // ends in "/de", for instance, and not in an index.
                             return std::string(LanguageCode(language.param));
                         });

// Reloads on both sides of a test, so it starts without a language left over from earlier and
// leaves none behind. The base class is built before the first reload and destroyed after the
// last.
class LocalizeTest : public TempDataFolder {
protected:
    LocalizeTest() { Localization::Reload(); }
    ~LocalizeTest() override { Localization::Reload(); }
};

TEST_F(LocalizeTest, FetchesAndFillsTheCurrentLanguagesText) {
    ASSERT_TRUE(Localization::SetLanguage(LanguageCode(SupportedLanguages::English)));
    EXPECT_EQ(Localize(WordIDs::LevelID, 12), "Level 12");
    ASSERT_TRUE(Localization::SetLanguage(LanguageCode(SupportedLanguages::Russian)));
    EXPECT_EQ(Localize(WordIDs::LevelID, 12), "Уровень 12");
    EXPECT_EQ(Localize(WordIDs::LanguageNameID), "Русский");
}

}  // namespace
}  // namespace moo::test

namespace moo::test {
namespace {

// Remembers the content folder before a test replaces it. The folder must be put back before the
// reload, or the reload would look in the temporary one.
class BuiltInEnglishTest : public TempDataFolder {
protected:
    BuiltInEnglishTest() : previousContent(Paths::ContentFolder()) {}
    ~BuiltInEnglishTest() override {
        Paths::SetContentFolder(previousContent);
        Localization::Reload();
    }
    std::filesystem::path previousContent;
};

TEST_F(BuiltInEnglishTest, WithoutAnyLocaleFileEveryTextIsTheShippedEnglishOne) {
    // Must be read before the content folder changes, since ReadTable finds its file through that
    // same folder.
    const nlohmann::json english = ReadTable("en");
    ASSERT_TRUE(english.is_object());
    std::filesystem::create_directories(folder / "content" / "locale");  // no table in it
    Paths::SetContentFolder(folder / "content");
    Localization::Reload();
    for (const WordIDs id : AllWordIDs()) {
        const std::string name(WordIDName(id));
        // A member absent from the table compares against "(missing)", so the gap shows up in the
        // failure text.
        EXPECT_EQ(Localize(id), english.value(name, std::string("(missing)"))) << name;
    }
}

}  // namespace
}  // namespace moo::test
