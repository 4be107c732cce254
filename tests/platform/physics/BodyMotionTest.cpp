/*
 * Drives bodies through the physics world and checks where they end up: how poses pass between
 * transform and body, when a body sleeps, and how bounces, impulses, mass, body type and gravity
 * act. The tests build objects with the fixture's Ball and Wall, advance them with Steps, and read
 * them back through Body and Recorder. Settings have to be in place before the Steps or AddForce
 * they should affect. The worked numbers rest on a fixed step of 0.02 seconds and, unless a test
 * changes it, a gravity of -9.81.
 */
#include "PhysicsFixture.h"

#include <algorithm>
#include <memory>

namespace moo::test {
namespace {

class BodyMotion : public PhysicsFixture {
protected:
    /// The play field's floor: its top face at y = -5, as the walls are built from the camera.
    SceneObject* Floor() { return Wall("Floor", {0.f, -7.f}, {20.f, 4.f}); }
    // Full bounce and no friction. The bounce tests put it on both the floor and the orb, so the
    // result does not hang on how the two materials are combined.
    static void Bouncy(SceneObject* o) {
        auto material = std::make_shared<PhysicsMaterial2D>();
        material->bounciness = 1.f;
        material->friction = 0.f;
        o->GetComponent<Collider2D>()->SetSharedMaterial(material);
    }
};

TEST_F(BodyMotion, BodyPoseReachesTheTransformAndCodeMovesReachTheBody) {
    SceneObject* ball = Ball("Orb", {0.f, 0.f}, 0.3f);
    Steps(10);
    EXPECT_LT(ball->transform.Position().y, -0.1f);
    EXPECT_EQ(ball->transform.Position().XY(), Body(ball).Position());

    // Even if the orb keeps its falling speed, 11 steps of 0.196 make about 2.16 per second, or
    // 0.043 in the next step. So y must end between 3.9 and 4.
    ball->transform.SetPosition({3.f, 4.f, 0.f});
    Steps(1);
    EXPECT_FLOAT_EQ(Body(ball).Position().x, 3.f);
    EXPECT_LT(Body(ball).Position().y, 4.f);
    EXPECT_GT(Body(ball).Position().y, 3.9f);
}

TEST_F(BodyMotion, ABodyAtRestSleepsUntilCodeMovesIt) {
    Floor();
    // -4.7 less the radius of 0.3 is -5, so the coin starts on the floor's top face and has no
    // fall to settle from.
    SceneObject* ball = Ball("Coin", {0.f, -4.7f}, 0.3f);
    EXPECT_FALSE(Body(ball).IsSleeping());
    Steps(120);
    EXPECT_TRUE(Body(ball).IsSleeping()) << "resting on the floor for two seconds";

    ball->transform.SetPosition({1.f, 0.f, 0.f});
    Steps(1);
    EXPECT_FALSE(Body(ball).IsSleeping()) << "a teleported body wakes";
}

TEST_F(BodyMotion, BouncyOrbKeepsItsHeightAtPlayFieldScale) {
    SceneObject* floor = Floor();
    Bouncy(floor);
    SceneObject* orb = Ball("Orb", {0.f, 2.f}, 0.4f);
    Bouncy(orb);

    float lastPeak = -10.f;
    // -10 means that no climb is under way; the orb cannot get that low with the floor at -5.
    float rising = -10.f;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        const float y = Body(orb).Position().y;
        if (Body(orb).Velocity().y > 0.f) rising = std::max(rising, y);
        // The first step that no longer moves up closes the climb. Resetting the mark keeps the
        // following fall from counting as another peak.
        if (Body(orb).Velocity().y <= 0.f && rising > -10.f) {
            lastPeak = rising;
            rising = -10.f;
        }
    }

    // The centre falls 6.6, from 2 to -4.6, in about 1.16 seconds. Over 8 seconds that gives hits
    // near 1.16, 3.48 and 5.8, and a last peak near 6.96.
    EXPECT_GE(Recorder(orb).collisions.size(), 3u);
    EXPECT_NEAR(lastPeak, 2.f, 0.2f);
}

TEST_F(BodyMotion, SlowBounceStillBounces) {
    SceneObject* floor = Floor();
    Bouncy(floor);
    // Lands at about 0.9 per second, below Box2D's own default threshold of 1.
    SceneObject* orb = Ball("Orb", {0.f, -4.76f}, 0.2f);
    Bouncy(orb);

    float fastestUp = 0.f;
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        fastestUp = std::max(fastestUp, Body(orb).Velocity().y);
    }

    ASSERT_GE(Recorder(orb).collisions.size(), 1u);
    EXPECT_GT(fastestUp, 0.6f);
}

struct ImpulseCase {
    const char* name;
    float mass;
    float radius;
};

void PrintTo(const ImpulseCase& c, std::ostream* os) { *os << c.name; }

class Impulse : public BodyMotion, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(Impulse, ChangesVelocityByImpulseOverTheConfiguredMass) {
    Physics2D::SetGravity({0.f, 0.f});
    SceneObject* orb = Ball("Orb", {0.f, 0.f}, GetParam().radius);
    // The mass is set after the collider exists and must win over the circle's size: radii 0.2 and
    // 1.2 both give 3 / 1 = 3, and the heavy orb gives 3 / 2 = 1.5.
    Body(orb).SetMass(GetParam().mass);

    Body(orb).AddForce({0.f, 3.f}, EForceMode2D::Impulse);

    EXPECT_NEAR(Body(orb).Velocity().y, 3.f / GetParam().mass, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Masses, Impulse,
                         ::testing::Values(ImpulseCase{"SmallOrbUnitMass", 1.f, 0.2f},
                                           ImpulseCase{"BigOrbUnitMass", 1.f, 1.2f},
                                           ImpulseCase{"HeavyOrb", 2.f, 0.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodyMotion, KinematicSwitchStopsGravityAndKeepsTheMass) {
    SceneObject* coin = Ball("Coin", {0.f, 0.f}, 0.1f);
    Rigidbody2D& rb = Body(coin);
    rb.SetMass(0.5f);
    Steps(5);

    rb.SetBodyType(ERigidbodyType2D::Kinematic);
    // Five steps of falling leave a speed behind, and a kinematic body goes on moving at its
    // velocity.
    rb.SetVelocity({0.f, 0.f});
    const Vector2 held = rb.Position();
    Steps(20);
    EXPECT_EQ(rb.Position(), held);

    rb.SetBodyType(ERigidbodyType2D::Dynamic);
    rb.SetVelocity({0.f, 0.f});
    rb.AddForce({0.f, 1.f}, EForceMode2D::Impulse);
    // 1 / 0.5 = 2 holds only if the mass survived both switches.
    EXPECT_NEAR(rb.Velocity().y, 2.f, 1e-5f);
}

TEST_F(BodyMotion, MovePositionArrivesInOneStepAndPushesWhatIsInTheWay) {
    Physics2D::SetGravity({0.f, 0.f});
    SceneObject* player = Ball("Player", {0.f, 0.f}, 0.5f, ERigidbodyType2D::Kinematic);
    SceneObject* orb = Ball("Orb", {1.1f, 0.f}, 0.3f);

    // The gap is 1.1 - 0.5 - 0.3 = 0.3, so a move of 0.5 leaves the circles overlapping by 0.2,
    // and the orb has to be pushed out.
    Body(player).MovePosition({0.5f, 0.f});
    Steps(1);

    EXPECT_EQ(Body(player).Position(), (Vector2{0.5f, 0.f}));
    EXPECT_EQ(Body(player).Velocity(), (Vector2{0.f, 0.f}));
    Steps(1);
    EXPECT_EQ(Recorder(orb).collisions.size(), 1u);
    EXPECT_GT(Body(orb).Velocity().x, 0.f);
}

TEST_F(BodyMotion, GravityFollowsTheSetting) {
    SceneObject* orb = Ball("Orb", {0.f, 0.f}, 0.3f);
    EXPECT_EQ(Physics2D::Gravity(), (Vector2{0.f, -9.81f}));

    Physics2D::SetGravity({2.f, 0.f});
    // 50 steps of 0.02 seconds at 2 give a speed of 2. The orb was made before the change, so the
    // new gravity must reach existing bodies.
    Steps(50);

    EXPECT_NEAR(Body(orb).Velocity().x, 2.f, 1e-4f);
    EXPECT_NEAR(Body(orb).Velocity().y, 0.f, 1e-6f);
}

}  // namespace
}  // namespace moo::test
