/*
 * Checks text lookup, language switching and the stored language choice against two small tables,
 * en and fr, written to a temporary content folder. The tables differ on purpose: one key exists
 * only in English, and one French entry is not a text. Localization, Culture and the content path
 * are all process-wide, so the fixture redirects them when it is built and puts them back at the
 * end. Reload is what makes a changed table, culture or stored choice count, so it follows such
 * changes.
 */
#include "platform/locale/Culture.h"
#include "platform/locale/Localization.h"

#include "platform/core/Log.h"
#include "platform/storage/StoredSettings.h"

#include "platform/storage/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace moo::test {
namespace {

namespace fs = std::filesystem;

// Small tables of its own in a temporary content folder.
class LocalizationTest : public TempDataFolder {
protected:
    // The old content folder is saved before it is replaced. Reload comes last, as it depends on
    // the folder, the tables and the culture set above it.
    LocalizationTest() : previousContent(Paths::ContentFolder()) {
        Paths::SetContentFolder(folder / "content");
        // An ofstream does not create missing folders, so without this the tables would silently
        // not be written.
        fs::create_directories(folder / "content" / "locale");
        WriteTable("en", R"({"Hello": "Hello", "Level": "Level {0}", "OnlyEnglish": "Only in English"})");
        WriteTable("fr", R"({"Hello": "Bonjour", "Level": "Niveau {0}", "Broken": 5})");
        Culture::Use("en_US");
        Localization::Reload();
    }
    ~LocalizationTest() override {
        // The path and the culture go back before Reload, so that it no longer works from the
        // temporary tables.
        Paths::SetContentFolder(previousContent);
        Culture::UseEnvironment();
        Localization::Reload();
    }

    void WriteTable(const std::string& code, const std::string& json) {
        // The temporary stream closes at the end of this statement, so the table is complete on
        // disk when the method returns.
        std::ofstream(folder / "content" / "locale" / (code + ".json"), std::ios::trunc) << json;
    }

    fs::path previousContent;
};

TEST_F(LocalizationTest, TextsComeFromTheCurrentLanguage) {
    EXPECT_EQ(Localization::Language(), "en");
    EXPECT_EQ(Localization::Text("Hello"), "Hello");
    ASSERT_TRUE(Localization::SetLanguage("fr"));
    EXPECT_EQ(Localization::Text("Hello"), "Bonjour");
    EXPECT_EQ(Localization::Text("Level"), "Niveau {0}");
}

TEST_F(LocalizationTest, MissingTextFallsBackToEnglishThenToTheKeyWithOneLogLineEach) {
    ASSERT_TRUE(Localization::SetLanguage("fr"));
    EXPECT_EQ(Localization::Text("Hello"), "Bonjour");  // loads the table, which reports its bad entry
    // Taken after the first lookup, so the warning about the bad entry is not counted below.
    const int warnings = Log::WarningCount();
    EXPECT_EQ(Localization::Text("OnlyEnglish"), "Only in English");
    // Asking again for the same key gives the same text without another warning.
    EXPECT_EQ(Localization::Text("OnlyEnglish"), "Only in English");
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    EXPECT_EQ(Localization::Text("Nowhere"), "Nowhere");
    EXPECT_EQ(Localization::Text("Nowhere"), "Nowhere");
    EXPECT_EQ(Log::WarningCount(), warnings + 2);
    // The French value is the number 5 and English has no such key, so the key itself is left.
    EXPECT_EQ(Localization::Text("Broken"), "Broken") << "a value that is not a text is skipped";
}

TEST_F(LocalizationTest, SwitchingRaisesTheEventOncePerChange) {
    int changes = 0;
    const ListenerId id = Localization::OnLanguageChanged.Add([&changes] {
        ++changes;
        EXPECT_EQ(Localization::Text("Hello"), "Bonjour") << "listeners already see the new language";
    });
    EXPECT_TRUE(Localization::SetLanguage("fr"));
    // Choosing the current language succeeds but raises nothing, which keeps the count at 1.
    EXPECT_TRUE(Localization::SetLanguage("fr"));
    // The event outlives this test, and the listener refers to a local variable, so it has to go
    // before the test returns.
    Localization::OnLanguageChanged.Remove(id);
    EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationTest, UnknownLanguagesAreRefused) {
    int changes = 0;
    const ListenerId id = Localization::OnLanguageChanged.Add([&changes] { ++changes; });
    // With ".json" added, "../locale/en" leads back to the real English table, so checking that
    // the file exists would not be enough to refuse it.
    for (const char* code : {"xx", "", "../locale/en", "fr.json"}) {
        EXPECT_FALSE(Localization::SetLanguage(code)) << code;
    }
    Localization::OnLanguageChanged.Remove(id);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Localization::Language(), "en");
}

TEST_F(LocalizationTest, ChosenLanguageIsStoredAndComesBackAfterARestart) {
    ASSERT_TRUE(Localization::SetLanguage("fr"));
    EXPECT_EQ(StoredSettings::GetString(Localization::LanguageKey), "fr");
    Restart();
    Localization::Reload();
    // The device culture is still en_US, so "fr" can only come from the stored choice.
    EXPECT_EQ(Localization::Language(), "fr");
}

TEST_F(LocalizationTest, ALanguageForThisRunOnlyLeavesTheStoredChoiceAlone) {
    ASSERT_TRUE(Localization::SetLanguage("fr"));
    ASSERT_TRUE(Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly));
    EXPECT_EQ(Localization::Text("Hello"), "Hello");
    Restart();
    Localization::Reload();
    EXPECT_EQ(Localization::Language(), "fr");
}

TEST_F(LocalizationTest, WithoutAChoiceTheDeviceLanguageIsUsedWhenThereIsATable) {
    // There is no table for fr_CA, but its language part has one. German has none, so English is
    // used.
    Culture::Use("fr_CA");
    Localization::Reload();
    EXPECT_EQ(Localization::Language(), "fr");
    Culture::Use("de_DE");
    Localization::Reload();
    EXPECT_EQ(Localization::Language(), "en");
}

TEST_F(LocalizationTest, UnreadableTableFallsBackToEnglish) {
    WriteTable("fr", "{ not json");
    Localization::Reload();
    const int warnings = Log::WarningCount();
    // The file exists, so the language is accepted; the parse failure shows only as a warning and
    // as English texts.
    ASSERT_TRUE(Localization::SetLanguage("fr"));
    EXPECT_EQ(Localization::Text("Hello"), "Hello");
    EXPECT_GT(Log::WarningCount(), warnings);
}

TEST_F(LocalizationTest, AFolderInPlaceOfATableIsNotOfferedAndInPlaceOfEnglishShowsTheKeys) {
    // The name matches a table, but it is a folder.
    fs::create_directories(folder / "content" / "locale" / "de.json");
    EXPECT_FALSE(Localization::SetLanguage("de"));
    fs::remove(folder / "content" / "locale" / "en.json");
    fs::create_directories(folder / "content" / "locale" / "en.json");
    Localization::Reload();
    const int warnings = Log::WarningCount();
    EXPECT_EQ(Localization::Text("Hello"), "Hello");
    // "Hello" reads the same as text and as key. This one tells them apart, since the English text
    // would be "Level {0}".
    EXPECT_EQ(Localization::Text("Level"), "Level");
    EXPECT_GT(Log::WarningCount(), warnings);
}

}  // namespace
}  // namespace moo::test
