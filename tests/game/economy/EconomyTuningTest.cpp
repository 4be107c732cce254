// The economy's content files for unlocks and the shop: what a good file gives, and what a bad
// field or file falls back to, with the line that says so.

#include "economy/EconomyTuning.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace moo::test {
namespace {

class EconomyTuningTest : public ::testing::Test {
protected:
    /// A copy of the shipped files, so that only the file a test writes differs.
    EconomyTuningTest() : folder(MakeTempFolder("moo-tuning")) {
        for (const auto& file : std::filesystem::directory_iterator(Paths::Content("economy")))
            if (file.path().extension() == ".json")
                std::filesystem::copy_file(file.path(), folder / file.path().filename());
    }
    ~EconomyTuningTest() override { std::filesystem::remove_all(folder); }

    // Replaces the copied file as a whole. The temporary stream closes at the end of the
    // statement, so the text is on file before Load reads it.
    void Write(const char* name, const std::string& text) { std::ofstream(folder / name, std::ios::trunc) << text; }

    std::filesystem::path folder;
};

TEST_F(EconomyTuningTest, TheShippedUnlocksNameSkinsAndGoalsThatExist) {
    const int warnings = Log::WarningCount();
    const EconomyTuning tuning = EconomyTuning::Load(Paths::Content("economy"));
    EXPECT_EQ(Log::WarningCount(), warnings);
    ASSERT_FALSE(tuning.unlockables.empty());
    for (const UnlockableTuning& item : tuning.unlockables) {
        EXPECT_FALSE(item.itemName.empty());
        if (item.type != EUnlockType::Buy) {
            EXPECT_NE(item.goal, WordIDs::EmptyID) << item.itemName;
        }
    }
    // One level for 15 gems: a boost helps, the coins still buy the most levels.
    EXPECT_EQ(tuning.shop.damageBoost.gems, 15);
    EXPECT_EQ(tuning.shop.fireRateBoost.steps, 1);
    EXPECT_GT(tuning.wallet.bossLevelCoinMultiplier, 1.f) << "a boss level pays more than its tally";
    EXPECT_TRUE(tuning.shop.termsLink.starts_with("https://"));
}

TEST_F(EconomyTuningTest, AnEntryIsReadWithItsDefaultsAndABadOneStaysInItsPlace) {
    Write("unlocks.json", R"({"unlockables": [
        {"skin": "Cows/Space", "type": "Buy", "value": 2500, "unlockOnLevel": 15},
        {"skin": "Space", "type": "Reach", "value": 5},
        {"skin": "Weapons/Laser", "type": "DamageLevel", "value": -4, "goal": "NoSuchID", "autoSelect": true}
    ]})");
    const int warnings = Log::WarningCount();
    const EconomyTuning tuning = EconomyTuning::Load(folder);
    EXPECT_EQ(Log::WarningCount(), warnings + 4);  // the skin, the kind, the value and the goal
    ASSERT_EQ(tuning.unlockables.size(), 3u);      // the saved indices of later entries keep their places
    const UnlockableTuning& space = tuning.unlockables[0];
    EXPECT_EQ(space.itemType, "Cows");
    EXPECT_EQ(space.itemName, "Space");
    EXPECT_EQ(space.type, EUnlockType::Buy);
    EXPECT_EQ(space.value, 2500);
    EXPECT_EQ(space.unlockOnLevel, 15);
    EXPECT_FALSE(space.itemDescription.has_value());
    EXPECT_TRUE(tuning.unlockables[1].itemType.empty());  // locks nothing
    const UnlockableTuning& laser = tuning.unlockables[2];
    EXPECT_EQ(laser.value, 0);
    EXPECT_EQ(laser.goal, WordIDs::Goal_DamageLevelID);
    EXPECT_TRUE(laser.autoSelect);
}

TEST_F(EconomyTuningTest, BadShopNumbersAndLinksKeepTheirDefaults) {
    // Three fields are refused: a price of zero, a price too large for a 32-bit int, and a link
    // that is not a web address. The steps and the privacy link beside them are good and must be
    // kept.
    Write("shop.json", R"({"damageBoost": {"gems": 0, "steps": 3},
        "fireRateBoost": {"gems": 1e12},
        "links": {"terms": "file:///etc/passwd", "privacy": "https://example.org/privacy"}})");
    const int warnings = Log::WarningCount();
    const EconomyTuning tuning = EconomyTuning::Load(folder);
    EXPECT_EQ(Log::WarningCount(), warnings + 3);
    EXPECT_EQ(tuning.shop.damageBoost.gems, 10);
    EXPECT_EQ(tuning.shop.damageBoost.steps, 3);
    EXPECT_EQ(tuning.shop.fireRateBoost.gems, 10);
    // Compared with a default-constructed ShopTuning, so this check follows the built-in link if
    // that is ever changed.
    EXPECT_EQ(tuning.shop.termsLink, ShopTuning{}.termsLink);
    EXPECT_EQ(tuning.shop.privacyLink, "https://example.org/privacy");
}

TEST_F(EconomyTuningTest, ABrokenFileKeepsTheBuiltInValues) {
    Write("shop.json", "{\"damageBoost\": ");
    // Valid JSON but of the wrong shape, whereas the shop file above breaks off in the middle.
    // Either way the whole file is dropped with one warning.
    Write("unlocks.json", "[1, 2]");
    const int warnings = Log::WarningCount();
    const EconomyTuning tuning = EconomyTuning::Load(folder);
    EXPECT_EQ(Log::WarningCount(), warnings + 2);
    EXPECT_TRUE(tuning.unlockables.empty());  // every skin is the player's
    EXPECT_EQ(tuning.shop.fireRateBoost.gems, 10);
}

}  // namespace
}  // namespace moo::test
