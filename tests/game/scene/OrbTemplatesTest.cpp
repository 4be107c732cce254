// The game's own orb templates, as the spawner makes them.

#include "orbs/HorizontalBounce.h"
#include "orbs/OrbBehaviour.h"
#include "scene/GameScene.h"
#include "scene/OrbTemplates.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

// Spawns an orb from every template in the shared tuning and checks that it carries its behaviour
// but no HorizontalBounce yet.
class OrbTemplatesTest : public GameFixture {};

TEST_F(OrbTemplatesTest, ANewOrbHasNoFixedFloorImpulseBeforeItsFirstSlantedContact) {
    GameScene::ConfigureLayers();
    const OrbTemplates& templates = OrbTemplates::Shared();
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(templates.Tuning().orbTemplates.empty());
    for (const OrbTemplateTuning& tuning : templates.Tuning().orbTemplates) {
        SceneObject* orb = scene->Instantiate(templates.SpawnTemplate(tuning.name));
        ASSERT_NE(orb->GetComponent<OrbBehaviour>(), nullptr) << tuning.name;
        // The template's name in the message tells which one failed, as the loop goes on.
        EXPECT_EQ(orb->GetComponent<HorizontalBounce>(), nullptr) << tuning.name;
    }
}

}  // namespace
}  // namespace moo::test
