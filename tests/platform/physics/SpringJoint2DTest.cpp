/*
 * Checks a spring between two bodies and a rigid rod from a body to a world point. The constructor
 * turns gravity off, so in the spring tests only the joint moves the companion; the rod test turns
 * it on again to get a swing. Results are read as distances between body centres after enough
 * steps to settle.
 */
#include "PhysicsFixture.h"

#include "platform/physics/SpringJoint2D.h"

namespace moo::test {
namespace {

class SpringJoint : public PhysicsFixture {
protected:
    SpringJoint() { Physics2D::SetGravity({0.f, 0.f}); }

    /// A companion tied to a code-moved player at the origin.
    SpringJoint2D* Companion(SceneObject* player, Vector2 at) {
        SceneObject* companion = Ball("Companion", at, 0.2f);
        // As a trigger the companion is not pushed by the player, so the gap comes from the joint
        // alone.
        companion->GetComponent<Collider2D>()->SetIsTrigger(true);
        return companion->AddComponent<SpringJoint2D>([player](SpringJoint2D& j) {
            j.SetConnectedBody(player->GetComponent<Rigidbody2D>());
            j.SetDistance(1.f);
            j.SetFrequency(2.f);
            j.SetDampingRatio(1.f);
        });
    }
    static float Gap(SceneObject* a, SceneObject* b) {
        return Vector2::Distance(Body(a).Position(), Body(b).Position());
    }
};

TEST_F(SpringJoint, PullsBackToItsDistance) {
    SceneObject* player = Ball("Player", {0.f, 0.f}, 0.5f, ERigidbodyType2D::Kinematic);
    SpringJoint2D* joint = Companion(player, {3.f, 0.f});
    SceneObject* companion = &joint->Object();

    Steps(10);
    EXPECT_LT(Body(companion).Position().x, 3.f);
    Steps(140);
    EXPECT_NEAR(Gap(player, companion), 1.f, 0.05f);

    // It trails the player as the player moves.
    player->transform.SetPosition({-2.f, 0.f, 0.f});
    Steps(150);
    EXPECT_NEAR(Gap(player, companion), 1.f, 0.05f);
}

TEST_F(SpringJoint, ComesBackWithItsObject) {
    SceneObject* player = Ball("Player", {0.f, 0.f}, 0.5f, ERigidbodyType2D::Kinematic);
    SpringJoint2D* joint = Companion(player, {1.f, 0.f});
    SceneObject* companion = &joint->Object();
    Steps(5);

    companion->SetActive(false);
    Steps(5);
    // Moved while inactive. Without gravity nothing else could close the gap of 3, so the joint
    // must come back with its settings.
    companion->transform.SetPosition({3.f, 0.f, 0.f});
    companion->SetActive(true);
    Steps(150);

    EXPECT_NEAR(Gap(player, companion), 1.f, 0.05f);
}

TEST_F(SpringJoint, WithoutABodyHoldsAWorldPointAtTheAutomaticDistance) {
    Physics2D::SetGravity({0.f, -9.81f});
    SceneObject* bob = Ball("Bob", {2.f, 0.f}, 0.2f);
    auto* joint = bob->AddComponent<SpringJoint2D>([](SpringJoint2D& j) {
        j.SetConnectedAnchor({0.f, 0.f});
        j.SetFrequency(0.f);
    });
    // No distance was set, so it is taken from the bob at (2, 0) and the anchor at the origin.
    EXPECT_FLOAT_EQ(joint->Distance(), 2.f);

    // A rigid rod: it swings down and keeps its length.
    Steps(30);
    // Both checks are needed: the first shows that the bob moved, the second that it stayed on its
    // circle.
    EXPECT_LT(Body(bob).Position().y, -0.5f);
    EXPECT_NEAR(Body(bob).Position().Magnitude(), 2.f, 0.02f);
}

}  // namespace
}  // namespace moo::test
