/*
 * Checks how the chosen cow, weapon and background are applied, stored and announced. Each test
 * gets an emptied settings store in its own data folder and a game whose skin tables are filled
 * before the first frame, because that frame applies the stored choices. The tests then choose by
 * index and compare the manager's current data, the weapons on the cow's holders and the stored
 * keys. The store is closed again when the fixture is destroyed.
 */
#include "game/core/GameFlowFixture.h"

#include "economy/PlayerPrefInfo.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/StoredSettings.h"
#include "player/PlayerModel.h"
#include "player/WeaponKeeper.h"

#include <string>
#include <vector>

namespace moo::test {
namespace {

/// A cow with one weapon holder per entry of `mounts`.
Template Cow(const std::string& name, int mounts) {
    // `mounts` is captured by value because the builder can run long after this function has
    // returned.
    return Template(name + "_Model", [mounts](SceneObject& root) {
        root.AddComponent<PlayerModel>();
        for (int i = 0; i < mounts; ++i)
            root.CreateChild("Mount" + std::to_string(i))->CreateChild("Holder")->AddComponent<WeaponKeeper>();
    });
}

Template Gun(const std::string& name) {
    return Template(name + "_Model", [](SceneObject& root) { root.AddComponent<SpriteRenderer>(); });
}

class SkinManagerTest : public GameFlowFixture {
protected:
    void SetUp() override {
        StoredSettings::Open(dataDir / "settings.db");
        StoredSettings::DeleteAll();
        BuildGame();
        skins = manager->GetSkinManager();
        // The cows differ in their number of holders, so a change from the first to the second
        // shows whether the weapon reaches both.
        skins->playerModelsData = {{Cow("Plain", 1), "plain", nullptr}, {Cow("Twin", 2), "twin", nullptr}};
        skins->weaponData = {{Gun("Blaster"), "blaster", {}, {}, nullptr}, {Gun("Laser"), "laser", {}, {}, nullptr}};
        BackgroundData farm;
        farm.name = "Farm";
        BackgroundData moon;
        moon.name = "Moon";
        skins->backgroundData = {farm, moon};
        // The cow placed in the scene, as the scene builder places it.
        skins->currentPlayerModel = scene->Instantiate(Cow("Plain", 1), manager->Player());
        // Added before the first frame, so a background announced while the stored choices are
        // applied would be counted too.
        skins->OnBackgroundPicked.Add([this](std::string_view name) { picked.emplace_back(name); });
        StepFrame();  // the skin manager's first run applies the stored choices
    }
    ~SkinManagerTest() override { StoredSettings::Close(); }

    std::vector<std::string> WeaponNames() const {
        std::vector<std::string> names;
        // A null entry becomes "none", so the list keeps its length and an empty holder shows up
        // in a comparison.
        for (const auto& weapon : skins->CurrentWeapons()) names.push_back(weapon ? weapon->Name() : "none");
        return names;
    }
    int BackgroundEvents() const { return static_cast<int>(picked.size()); }

    SkinManager* skins = nullptr;
    /// The backgrounds announced as the player's new pick.
    std::vector<std::string> picked;
};

TEST_F(SkinManagerTest, AFreshInstallWearsTheFirstSkinsAndStoresTheWeapon) {
    EXPECT_EQ(manager->CurrentCowData().model, skins->playerModelsData[0].model);
    EXPECT_EQ(manager->CurrentWeaponData().model, skins->weaponData[0].model);
    EXPECT_EQ(WeaponNames(), std::vector<std::string>{"Blaster_Model"});
    // The fallback -1 is no valid index, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(StoredSettings::GetInt(PlayerPrefInfo::WeaponModelIndex, -1), 0);
    EXPECT_FALSE(StoredSettings::HasKey(PlayerPrefInfo::PlayerModelIndex));
    EXPECT_EQ(BackgroundEvents(), 0);
}

TEST_F(SkinManagerTest, ANewCowKeepsTheChosenWeaponOnEveryHolder) {
    int weaponEvents = 0;
    int cowEvents = 0;
    manager->OnChangeWeapon.Add([&] { ++weaponEvents; });
    manager->OnChangeCowSkin.Add([&] { ++cowEvents; });
    skins->ChangeWeapon(1);
    EXPECT_EQ(WeaponNames(), std::vector<std::string>{"Laser_Model"});
    skins->ChangePlayer(1);
    EXPECT_EQ(WeaponNames(), (std::vector<std::string>{"Laser_Model", "Laser_Model"}));
    EXPECT_EQ(manager->CurrentWeaponData().model, skins->weaponData[1].model);
    EXPECT_EQ(manager->CurrentCowData().model, skins->playerModelsData[1].model);
    EXPECT_EQ(StoredSettings::GetInt(PlayerPrefInfo::PlayerModelIndex, -1), 1);
    EXPECT_EQ(StoredSettings::GetInt(PlayerPrefInfo::WeaponModelIndex, -1), 1);
    // Still one: putting the weapon on the new cow's two holders does not count as a change of
    // weapon.
    EXPECT_EQ(weaponEvents, 1);
    EXPECT_EQ(cowEvents, 1);
    EXPECT_EQ(skins->playerModelsData[1].ToString(), "Twin");
}

TEST_F(SkinManagerTest, OnlyARealChangeOfBackgroundIsReported) {
    skins->ChangeBackground(0);  // already the stored one
    EXPECT_EQ(BackgroundEvents(), 0);
    skins->ChangeBackground(1);
    EXPECT_EQ(picked, std::vector<std::string>{"Moon"});
    skins->ChangeBackground(1);
    EXPECT_EQ(BackgroundEvents(), 1);
    EXPECT_EQ(StoredSettings::GetInt(PlayerPrefInfo::BackgroundIndex, -1), 1);
}

TEST_F(SkinManagerTest, SaucerModelsRepeatOverTheStages) {
    skins->spawnerModels = {Gun("A"), Gun("B"), Gun("C")};
    // The index wraps at the number of models: with three of them, stages 0, 3 and 6 give 0, and
    // stage 5 gives 5 % 3 = 2.
    for (int stage : {0, 3, 6}) EXPECT_EQ(skins->GetUFOModel(stage), skins->spawnerModels[0]) << stage;
    EXPECT_EQ(skins->GetUFOModel(5), skins->spawnerModels[2]);
}

}  // namespace
}  // namespace moo::test
