// Debug builds stop at a misuse of the engine's API, naming it: components added to a destroyed
// object, layers outside the 32. (Bodies made or removed inside Box2D's step are checked too, but no
// game code runs there: contacts reach the game after the step.)

#include "PhysicsFixture.h"

#include "platform/core/Layers.h"

namespace moo::test {
namespace {

#ifndef NDEBUG

using ApiChecks = PhysicsFixture;

TEST_F(ApiChecks, ADestroyedObjectAndABadLayerStopADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SceneObject* gone = scene->CreateObject("gone");
    scene->Destroy(gone);
    EXPECT_DEATH(gone->AddComponent<ContactRecorder>(), "'gone': a component is added to a destroyed object");
    SceneObject* kept = scene->CreateObject("kept");
    EXPECT_DEATH(kept->SetLayer(32), "layer 32 is not one of the 32 layers");
    EXPECT_DEATH(Layers::SetName(-1, "Nowhere"), "layer -1");
}

#endif

}  // namespace
}  // namespace moo::test
