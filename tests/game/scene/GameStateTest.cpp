// One reset puts every game holder of process-wide state back as at start-up.

#include "core/GameManager.h"
#include "economy/AbilityAssets.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "presentation/CameraManager.h"
#include "scene/GameState.h"
#include "services/Analytics.h"
#include "support/TempFolder.h"
#include "tools/TunableRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace moo::test {
namespace {

TEST(GameState, AResetForgetsTunableFieldsAbilityLevelsAndTheAnalyticsSwitch) {
    // Starts from a known state, whatever earlier tests in this process left behind.
    GameState::Reset();
    ASSERT_FALSE(AbilityAssets::Weapons().empty());
    TunableRegistry::Add("CameraManager", "gameplayY", &CameraManager::gameplayY);
    AbilityAssets::Weapons().front()->weaponLevel = 3;
    AbilityAssets::Cows().front()->abilityLevel = 2;
    // Set before analytics is switched on, so that files written under the data folder land in one
    // that the last line removes.
    const auto folder = MakeTempFolder("moo-state");
    Paths::SetDataFolder(folder);
    {
        // A local of this block, so the scene is gone before the second reset runs.
        Scene scene("State");
        Analytics::ActivateAnalytics(*scene.CreateObject("GameManager")->AddComponent<GameManager>());
    }

    GameState::Reset();
    EXPECT_TRUE(TunableRegistry::Fields("CameraManager").empty());
    // Written as 3 and 2 above, so 0 shows a change; fetched anew, so no pointer need outlive the
    // reset.
    EXPECT_EQ(AbilityAssets::Weapons().front()->CurrentWeaponLevel(), 0);
    EXPECT_EQ(AbilityAssets::Cows().front()->CurrentAbilityLevel(), 0);
    EXPECT_FALSE(Analytics::Active());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace moo::test
