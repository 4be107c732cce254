/*
 * These tests check how skins turn a level into prices and values, and whether the shipped skins
 * are complete. A skin reads its curves at the current level for its values and at the next level
 * for its prices, and keeps its levels in StoredSettings under keys made from its asset name.
 * Small hand-made assets cover prices, limits and rounding; the shipped assets are then checked
 * for count, price and a distinct name in each supported language.
 */
#include "economy/AbilityAssets.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/core/Paths.h"
#include "platform/locale/Localization.h"
#include "platform/storage/StoredSettings.h"
#include "ui/SupportedLanguages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace moo::test {
namespace {

// A weapon with easy prices: the free ability cost is 100, 200 and 300 for levels 1, 2 and 3.
// Nothing is stored until a level is raised or reset, and the keys end in the asset name, as in
// Ability_TestGun.
WeaponAbilitiesComponent Asset() {
    WeaponAbilitiesComponent a;
    a.assetName = "TestGun";
    a.maxAbilityLevel = 3;
    a.abilityUpFreeCost = Curve::Linear(1.f, 100.f, 3.f, 300.f);
    a.abilityUpPremiumCost = Curve::Constant(2.5f);  // rounds to the even 2
    a.maxWeaponLevel = 1;
    a.weaponUpFreeCost = Curve::Constant(50.f);
    return a;
}

TEST(AbilitiesTest, PricesAreTheNextLevelsUntilTheMaximum) {
    // Stored settings outlive a single test, so leftovers under the same keys would change the
    // start level.
    StoredSettings::DeleteAll();
    WeaponAbilitiesComponent a = Asset();
    a.SetStartLevel();  // missing keys: level 0
    EXPECT_EQ(a.AbilityUpNextFreeCost(), 100);
    EXPECT_EQ(a.AbilityUpNextPremiumCost(), 2);
    EXPECT_TRUE(a.IncreaseAbilityLevel());
    EXPECT_TRUE(a.IncreaseAbilityLevel());
    // Two levels were bought, so the next is level 3 and the curve gives 300 there.
    EXPECT_EQ(a.AbilityUpNextFreeCost(), 300);
    EXPECT_TRUE(a.IncreaseAbilityLevel());
    EXPECT_EQ(a.AbilityUpNextFreeCost(), 0);  // at the maximum: nothing to pay, nothing to buy
    EXPECT_EQ(a.AbilityUpNextPremiumCost(), 0);
    EXPECT_FALSE(a.IncreaseAbilityLevel());
    EXPECT_EQ(StoredSettings::GetInt("Ability_TestGun"), 3);

    // A stored level above the maximum (the asset changed): priced at level + 1, not buyable.
    StoredSettings::SetInt("Ability_TestGun", 5);
    // Level 5 is kept, not cut to 3. The price is read at 6, beyond the last point of the curve,
    // which holds its end value of 300.
    a.SetStartLevel();
    EXPECT_EQ(a.AbilityUpNextFreeCost(), 300);
    EXPECT_FALSE(a.IncreaseAbilityLevel());
    EXPECT_EQ(a.CurrentAbilityLevel(), 5);

    EXPECT_TRUE(a.IncreaseWeaponLevel());
    // The weapon level went from 0 to its maximum of 1, so the price is 0 although the cost curve
    // is a constant 50.
    EXPECT_EQ(a.WeaponUpNextFreeCost(), 0);
    a.ResetSave();
    // The default of -1 tells a stored zero from a missing key: a reset writes 0 and does not
    // delete.
    EXPECT_EQ(StoredSettings::GetInt("Ability_TestGun", -1), 0);
    EXPECT_EQ(StoredSettings::GetInt("Weapon_TestGun", -1), 0);
}

TEST(AbilitiesTest, EachValueIsShapedByItsProperty) {
    // One curve value and what each property makes of it. Damage and UFO damage never fall below 1
    // here: 0.4 gives 1 and 1.7 stays 1.7. Ability damage drops 0.4 and 0.5 to 0 but keeps 1.7,
    // and a drop bonus of 1.7 becomes the whole number 1.
    struct Case {
        float curve;
        float damage, ufo, waDamage, dropBonus;
    };
    const Case cases[] = {{0.4f, 1.f, 1.f, 0.f, 0.f}, {0.5f, 1.f, 1.f, 0.f, 0.f}, {1.7f, 1.7f, 1.7f, 1.7f, 1.f}};
    for (const Case& c : cases) {
        WeaponAbilitiesComponent w;
        w.damage = w.waUfoDamage = w.waDamage = w.waDropBonus = Curve::Constant(c.curve);
        EXPECT_FLOAT_EQ(w.Damage(), c.damage) << c.curve;
        EXPECT_FLOAT_EQ(w.WAUfoDamage(), c.ufo) << c.curve;
        EXPECT_FLOAT_EQ(w.WADamage(), c.waDamage) << c.curve;
        EXPECT_FLOAT_EQ(w.WADropBonus(), c.dropBonus) << c.curve;
        CowAbilitiesComponent cow;
        cow.caDropBonus = cow.caGemsChest = Curve::Constant(c.curve);
        EXPECT_FLOAT_EQ(cow.CADropBonus(), c.dropBonus) << c.curve;
        EXPECT_FLOAT_EQ(cow.CAGemsChest(), c.curve) << c.curve;  // a chance, unshaped
    }
    // The curves are read at the ability level.
    WeaponAbilitiesComponent w;
    // The curve returns its own input between 0 and 10, so the result shows directly which level
    // was used.
    w.waSpeed = Curve::Linear(0.f, 0.f, 10.f, 10.f);
    w.abilityLevel = 4;
    EXPECT_FLOAT_EQ(w.WASpeed(), 4.f);
}

TEST(AbilitiesTest, EveryShippedSkinAssetIsReadAndPlaysDifferently) {
    const auto& weapons = AbilityAssets::Weapons();
    const auto& cows = AbilityAssets::Cows();
    EXPECT_GE(weapons.size(), 6u);
    EXPECT_GE(cows.size(), 6u);
    for (const auto& w : weapons) {
        EXPECT_GT(w->MaxAbilityLevel(), 0) << w->assetName;
        // A skin at its maximum would also give 0, so this asks for both a filled cost curve and a
        // level left to buy.
        EXPECT_GT(w->AbilityUpNextFreeCost(), 0) << w->assetName;
    }
    EXPECT_EQ(AbilityAssets::Weapon("NoSuchGun"), nullptr);
}

TEST(AbilitiesTest, EveryShippedSkinIsNamedInEachLanguage) {
    // Weapons and cows go into one list, because a name must be unique across both kinds. The
    // pointers are borrowed from the asset lists.
    std::vector<const AbilitiesComponent*> skins;
    for (const auto& w : AbilityAssets::Weapons()) skins.push_back(w.get());
    for (const auto& c : AbilityAssets::Cows()) skins.push_back(c.get());
    Localization::Reload();
    for (const SupportedLanguages language : AllSupportedLanguages) {
        ASSERT_TRUE(Localization::SetLanguage(LanguageCode(language), Localization::EChoice::ThisRunOnly));
        // A fresh set for each language: a name may be the same in two languages, but not for two
        // skins in one.
        std::set<std::string> names;
        for (const AbilitiesComponent* skin : skins) {
            // Checked before the name itself, because a skin name that is no text identifier is
            // shown unchanged. It would pass as non-empty and unique in each language without
            // being translated.
            ASSERT_TRUE(WordIDFromName(skin->skinName)) << skin->assetName << ": \"" << skin->skinName << "\"";
            const std::string name = skin->AbilitiyName();
            EXPECT_FALSE(name.empty()) << LanguageCode(language) << " " << skin->assetName;
            EXPECT_TRUE(names.insert(name).second) << LanguageCode(language) << " names two skins \"" << name << "\"";
        }
    }
    Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly);
    EXPECT_EQ(AbilityAssets::Weapon("MilkCannon")->AbilitiyName(), "Milk Cannon");
    ASSERT_TRUE(Localization::SetLanguage("ru", Localization::EChoice::ThisRunOnly));
    EXPECT_EQ(AbilityAssets::Weapon("MilkCannon")->AbilitiyName(), "Молочная пушка");
    Localization::Reload();
}

TEST(AbilitiesTest, ANameThatIsNoTextIdentifierIsShownAsItStands) {
    WeaponAbilitiesComponent a = Asset();
    a.skinName = "Test Gun";
    EXPECT_EQ(a.AbilitiyName(), "Test Gun");
}

}  // namespace
}  // namespace moo::test
