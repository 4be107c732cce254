// One reset puts every game holder of process-wide state back as at start-up.

#include "economy/AbilityAssets.h"
#include "presentation/CameraManager.h"
#include "scene/GameState.h"
#include "services/Analytics.h"
#include "tools/TunableRegistry.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

TEST(GameState, AResetForgetsTunableFieldsAbilityLevelsAndTheAnalyticsSwitch) {
    GameState::Reset();
    ASSERT_FALSE(AbilityAssets::Weapons().empty());
    TunableRegistry::Add("CameraManager", "gameplayY", &CameraManager::gameplayY);
    AbilityAssets::Weapons().front()->weaponLevel = 3;
    AbilityAssets::Cows().front()->abilityLevel = 2;
    Analytics::ActivateAnalytics();

    GameState::Reset();
    EXPECT_TRUE(TunableRegistry::Fields("CameraManager").empty());
    EXPECT_EQ(AbilityAssets::Weapons().front()->CurrentWeaponLevel(), 0);
    EXPECT_EQ(AbilityAssets::Cows().front()->CurrentAbilityLevel(), 0);
    EXPECT_FALSE(Analytics::Active());
}

}  // namespace
}  // namespace moo::test
