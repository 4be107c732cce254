/*
 * Shoots a ball without gravity at static boxes and checks the collision that each side records.
 * The face cases compare normals exactly, for walls both straight and turned, and also check that
 * the two reports mirror each other in object and normal. The corner case has no axis to lie on,
 * so it is held to a range, unit length and a contact point near the corner.
 */
#include "PhysicsFixture.h"

namespace moo::test {
namespace {

// The ball starts at the origin, so wallAt and ballVelocity must point the same way for the two to
// meet. Turned walls swap their sides: 10 by 1 at 90 degrees stands 1 wide and 10 high.
struct WallCase {
    const char* name;
    Vector2 wallAt;
    Vector2 wallSize;
    float wallDegrees;
    Vector2 ballVelocity;
    /// As the ball hears it: from the wall toward the ball.
    Vector2 expectedNormal;
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WallNormals : public PhysicsFixture, public ::testing::WithParamInterface<WallCase> {};

// Turned walls carry rounding from their angle; on a face it must not reach the normal.
TEST_P(WallNormals, FaceNormalIsExactlyOnItsAxisForBothSides) {
    const WallCase& c = GetParam();
    Physics2D::SetGravity({0.f, 0.f});
    SceneObject* wall = Wall("Wall", c.wallAt, c.wallSize, c.wallDegrees);
    SceneObject* ball = Ball("Orb", {0.f, 0.f}, 0.4f);
    Body(ball).SetVelocity(c.ballVelocity);

    // The near face is 2 away and the radius is 0.4, so at 5 per second the ball travels 1.6 and
    // hits after about 0.32 of the 1.2 seconds.
    Steps(60);

    ASSERT_EQ(Recorder(ball).collisions.size(), 1u);
    ASSERT_EQ(Recorder(wall).collisions.size(), 1u);
    const Collision2D& heard = Recorder(ball).collisions[0];
    ASSERT_GE(heard.contactCount, 1);
    EXPECT_EQ(heard.GetContact(0).normal.x, c.expectedNormal.x);
    EXPECT_EQ(heard.GetContact(0).normal.y, c.expectedNormal.y);
    EXPECT_EQ(heard.object, wall);
    EXPECT_EQ(heard.collider, wall->GetComponent<BoxCollider2D>());
    // Wall adds no Rigidbody2D, so the ball hears of a collider and an object but no body.
    EXPECT_EQ(heard.rigidbody, nullptr);
    EXPECT_EQ(heard.otherCollider, ball->GetComponent<CircleCollider2D>());
    EXPECT_EQ(heard.otherRigidbody, &Body(ball));
    // Approaching: the other's velocity relative to the receiver runs along the normal.
    EXPECT_GT(Vector2::Dot(heard.relativeVelocity, heard.GetContact(0).normal), 0.f);

    const Collision2D& wallHeard = Recorder(wall).collisions[0];
    EXPECT_EQ(wallHeard.object, ball);
    // Negating a zero component gives -0, which still compares equal to 0.
    EXPECT_EQ(wallHeard.GetContact(0).normal.x, -c.expectedNormal.x);
    EXPECT_EQ(wallHeard.GetContact(0).normal.y, -c.expectedNormal.y);
    // For RightSide the wall sees the ball come at 5 along x with a normal of 1, so the product is
    // positive here too.
    EXPECT_GT(Vector2::Dot(wallHeard.relativeVelocity, wallHeard.GetContact(0).normal), 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, WallNormals,
    ::testing::Values(WallCase{"RightSide", {2.5f, 0.f}, {1.f, 10.f}, 0.f, {5.f, 0.f}, {-1.f, 0.f}},
                      WallCase{"LeftSideTurned", {-2.5f, 0.f}, {10.f, 1.f}, 90.f, {-5.f, 0.f}, {1.f, 0.f}},
                      WallCase{"FloorTurned", {0.f, -2.5f}, {1.f, 10.f}, 90.f, {0.f, -5.f}, {0.f, 1.f}},
                      WallCase{"CeilingUpsideDown", {0.f, 2.5f}, {10.f, 1.f}, 180.f, {0.f, 5.f}, {0.f, -1.f}}),
    [](const auto& param) { return std::string(param.param.name); });

class ContactNormals : public PhysicsFixture {};

TEST_F(ContactNormals, CornerGivesASlantedNormalFromTheCornerTowardTheBall) {
    Physics2D::SetGravity({0.f, 0.f});
    Wall("Block", {0.f, 0.f}, {2.f, 2.f});
    SceneObject* ball = Ball("Orb", {2.5f, 2.5f}, 0.3f);
    // The path runs down the diagonal to the block's corner at (1, 1), so the normal should be
    // near (0.71, 0.71).
    Body(ball).SetVelocity({-3.f, -3.f});

    Steps(60);

    ASSERT_EQ(Recorder(ball).collisions.size(), 1u);
    const ContactPoint2D& contact = Recorder(ball).collisions[0].GetContact(0);
    // A face normal would have a zero on one axis and fail one of these two checks.
    EXPECT_GT(contact.normal.x, 0.2f);
    EXPECT_GT(contact.normal.y, 0.2f);
    EXPECT_NEAR(contact.normal.Magnitude(), 1.f, 1e-5f);
    EXPECT_NEAR(contact.point.x, 1.f, 0.05f);
    EXPECT_NEAR(contact.point.y, 1.f, 0.05f);
}

}  // namespace
}  // namespace moo::test
