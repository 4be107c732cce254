// The shadow under a falling drop: it follows the drop's x, darkens as the drop comes down, hides
// while the drop is switched off and shows again when it is back, even where it was.

#include "support/GameFixture.h"

#include "bonuses/DropShadow.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

class DropShadowTest : public GameFixture {
protected:
    /// A drop high above the ground line (y 0) with its shadow as a child, as the coin template has it.
    void MakeDrop(Vector3 at) {
        Scene::BuildScope build(*scene);
        drop = scene->CreateObject("Coin");
        drop->transform.SetPosition(at);
        shadowObject = drop->CreateChild("Shadow");
        shadowObject->transform.SetPosition({at.x, 0.f, 0.f});
        shadowObject->AddComponent<SpriteRenderer>([](SpriteRenderer& s) { s.color = Color::Black(); });
        shadowObject->AddComponent<DropShadow>([](DropShadow& d) { d.maxDistance = 4.f; });
    }
    float Alpha() const { return shadowObject->GetComponent<SpriteRenderer>()->color.a; }
    float X() const { return shadowObject->transform.Position().x; }

    SceneObject* drop = nullptr;
    SceneObject* shadowObject = nullptr;
};

TEST_F(DropShadowTest, FollowsTheDropAndDarkensAsItComesDown) {
    MakeDrop({1.f, 3.f, 0.f});
    StepFrame();
    EXPECT_FLOAT_EQ(X(), 1.f);
    EXPECT_NEAR(Alpha(), 0.25f, 1e-5f) << "three quarters of the way up to where it is unseen";
    StepFrames(3);  // at rest: nothing changes
    EXPECT_NEAR(Alpha(), 0.25f, 1e-5f);

    drop->transform.SetPosition({-2.f, 1.f, 0.f});
    StepFrame();
    EXPECT_FLOAT_EQ(X(), -2.f);
    EXPECT_NEAR(Alpha(), 0.75f, 1e-5f);
}

TEST_F(DropShadowTest, HidesWhileTheDropIsOffAndShowsAgainWhereItWas) {
    MakeDrop({0.5f, 2.f, 0.f});
    StepFrame();
    ASSERT_NEAR(Alpha(), 0.5f, 1e-5f);
    drop->SetActive(false);
    StepFrame();
    EXPECT_EQ(Alpha(), 0.f);
    drop->SetActive(true);
    StepFrame();
    EXPECT_NEAR(Alpha(), 0.5f, 1e-5f) << "back at the same place, it shows again";
    EXPECT_FLOAT_EQ(X(), 0.5f);
}

}  // namespace
}  // namespace moo::test
