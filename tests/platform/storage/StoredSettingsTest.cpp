/*
 * Checks the stored settings as a typed key and value store that answers from memory and writes
 * its file on Save or Close. The fixture opens an empty settings.db for each test. Restart closes
 * and reopens it, so the reads that follow show what had reached the file, while RowInFile looks
 * into the file directly.
 */
#include "TempDataFolder.h"

#include "platform/core/Log.h"
#include "platform/storage/SaveThread.h"

#include <gmock/gmock.h>

#include <fstream>
#include <optional>

namespace moo::test {
namespace {

namespace fs = std::filesystem;

using StoredSettingsTest = TempDataFolder;

TEST_F(StoredSettingsTest, ValuesAreReadableAtOnceWithTheirTypes) {
    StoredSettings::SetInt("WeaponIndex", 3);
    // This fraction, like the others in these tests, is exact in binary, so it can be compared for
    // equality.
    StoredSettings::SetFloat("MusicVolume", -12.5f);
    StoredSettings::SetString("IdleDate", "-8585000000000000000");

    EXPECT_EQ(StoredSettings::GetInt("WeaponIndex"), 3);
    EXPECT_EQ(StoredSettings::GetFloat("MusicVolume"), -12.5f);
    EXPECT_EQ(StoredSettings::GetString("IdleDate"), "-8585000000000000000");
    EXPECT_TRUE(StoredSettings::HasKey("WeaponIndex"));
    EXPECT_FALSE(StoredSettings::HasKey("PlayerIndex"));
}

TEST_F(StoredSettingsTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    StoredSettings::SetString("Name", "text");
    EXPECT_EQ(StoredSettings::GetInt("Missing", 7), 7);
    EXPECT_EQ(StoredSettings::GetFloat("Missing", 0.25f), 0.25f);
    EXPECT_EQ(StoredSettings::GetString("Missing", "none"), "none");
    // The key exists but holds text. It must give the default rather than a converted number.
    EXPECT_EQ(StoredSettings::GetInt("Name", -1), -1);
    EXPECT_EQ(StoredSettings::GetFloat("Name", 2.f), 2.f);
}

TEST_F(StoredSettingsTest, ValuesReachTheFileOnSave) {
    StoredSettings::SetInt("AdsCounter", 2);
    EXPECT_FALSE(RowInFile("AdsCounter")) << "not written before a save";
    StoredSettings::Save();
    SaveThread::Instance().Flush();  // written on the save thread
    EXPECT_EQ(RowInFile("AdsCounter"), "2");
}

TEST_F(StoredSettingsTest, ValuesSurviveARestart) {
    StoredSettings::SetInt("PlayerIndex", 4);
    StoredSettings::SetFloat("Volume", 0.75f);
    StoredSettings::SetString("Language", "ru");
    StoredSettings::Save();
    StoredSettings::SetInt("Tutorial_Money", 1);  // written after the last save; closing saves it too
    // Close has to finish the queued save as well as write the change made since; the test does
    // not flush.
    Restart();

    EXPECT_EQ(StoredSettings::GetInt("PlayerIndex"), 4);
    EXPECT_EQ(StoredSettings::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(StoredSettings::GetString("Language"), "ru");
    EXPECT_EQ(StoredSettings::GetInt("Tutorial_Money"), 1);
}

TEST_F(StoredSettingsTest, DeletionsSurviveARestart) {
    StoredSettings::SetInt("a", 1);
    StoredSettings::SetInt("b", 2);
    StoredSettings::Save();
    // No Save follows the deletion, so Close must carry deletions to the file as it does new
    // values.
    StoredSettings::DeleteKey("a");
    EXPECT_FALSE(StoredSettings::HasKey("a"));
    Restart();
    EXPECT_FALSE(StoredSettings::HasKey("a"));
    EXPECT_EQ(StoredSettings::GetInt("b"), 2);

    StoredSettings::DeleteAll();
    // Set after DeleteAll and before any save, so the file must end up without b but with c:
    // clearing must not swallow what came later.
    StoredSettings::SetInt("c", 3);
    Restart();
    EXPECT_FALSE(StoredSettings::HasKey("b"));
    EXPECT_EQ(StoredSettings::GetInt("c"), 3);
}

TEST_F(StoredSettingsTest, DamagedFileIsMovedAsideAndAFreshOneStarted) {
    // Closes first, so that the file is replaced while the store has no connection to it.
    StoredSettings::Close();
    const fs::path file = folder / "settings.db";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');

    const int warnings = Log::WarningCount();
    StoredSettings::Open(file);
    EXPECT_GT(Log::WarningCount(), warnings);
    EXPECT_TRUE(fs::exists(folder / "settings.db.damaged-1"));
    EXPECT_FALSE(StoredSettings::HasKey("anything"));

    StoredSettings::SetInt("WeaponIndex", 2);
    // Shows that the fresh file can be written and reopened, not merely that opening gave no
    // error.
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("WeaponIndex"), 2);
}

TEST_F(StoredSettingsTest, OpensTheDataFolderFileWhenNoneIsNamed) {
    StoredSettings::Close();
    // The store is closed here, so this first use has to open it, at the path built from the data
    // folder.
    StoredSettings::SetInt("BackgroundIndex", 1);
    EXPECT_EQ(StoredSettings::File(), folder / "settings.db");
}

}  // namespace
}  // namespace moo::test
