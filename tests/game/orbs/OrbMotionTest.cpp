/*
 * Runs orbs, walls and scenery through real physics steps and checks how they move. Cases place
 * bodies at chosen distances, advance frames of 1/60 s and read velocities or positions back.
 * Start positions, speeds and frame counts belong together: each run must be long enough for the
 * contact it tests. Most orbs start without gravity, so a case that needs a fall asks for it.
 */
#include "OrbFixture.h"

#include "orbs/CloudsMovement.h"
#include "orbs/Rotation.h"
#include "orbs/ScreenBoundsColliders2D.h"
#include "orbs/SoftPhysicsBounce.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "scene/CompanionBuilder.h"

namespace moo::test {
namespace {

class OrbMotionTest : public OrbFixture {
protected:
    void SetUp() override {
        StartOrbScene();
        // Orbs hang still outside their phases, so the physics cases need the game in play.
        manager->ChangeState(EGameState::Gameplay);
    }

    // The scale alone sizes the wall, so position and scale give its faces: at x = 3 with width 1
    // the near face is at 2.5.
    SceneObject* Wall(Vector3 position, Vector3 scale, float bounciness) {
        SceneObject* wall = scene->CreateObject("Wall");
        wall->SetLayer(Layers::NameToLayer("Walls"));
        wall->transform.SetPosition(position);
        wall->transform.SetLocalScale(scale);
        wall->AddComponent<BoxCollider2D>([&](BoxCollider2D& c) {
            c.SetSharedMaterial(std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{bounciness, 0.4f}));
        });
        return wall;
    }
    static Rigidbody2D& Body(OrbBehaviour* orb) { return *orb->GetComponent<Rigidbody2D>(); }
};

TEST_F(OrbMotionTest, ASideWallSendsTheOrbBackAtExactlyItsSpeed) {
    // The speed must come back whole even from a wall with bounciness 0, so the material has no
    // say in it.
    for (const float bounciness : {0.f, 0.5f, 1.f}) {
        SceneObject* wall = Wall({3.f, 0.f, 0.f}, {1.f, 10.f, 1.f}, bounciness);
        OrbBehaviour* orb = MakeOrb({}, 5, {1.5f, 0.f, 0.f});
        OrbBounce* bounce = orb->GetComponent<OrbBounce>();
        bounce->SetHorizontalVelocity(0.8f);
        Frames(2);
        EXPECT_EQ(Body(orb).Velocity().x, 0.8f);
        // At 0.8 units a second the gap of 0.5 is closed in about 0.6 s, which leaves time to see
        // the orb on its way back.
        Seconds(2.f);  // the wall's face is 0.5 away from the orb's edge
        EXPECT_EQ(bounce->HorizontalVelocity(), -0.8f) << bounciness;
        EXPECT_EQ(Body(orb).Velocity().x, -0.8f) << bounciness;
        // Both go, so the next bounciness meets only its own wall and orb.
        scene->Destroy(wall);
        scene->Destroy(&orb->Object());
        Frame();
    }
}

TEST_F(OrbMotionTest, OnlyAnOrbWithAHorizontalBounceGetsTheFixedFloorImpulse) {
    Wall({0.f, -3.5f, 0.f}, {20.f, 1.f, 1.f}, 0.f);
    for (const bool fixed : {false, true}) {
        // The mass of 2 shows that the vertical force acts as an impulse: 9 / 2 gives an upward
        // speed of 4.5.
        OrbBehaviour* orb = MakeOrb({.gravityScale = 1.f, .mass = 2.f, .horizontalBounce = fixed, .verticalForce = 9.f},
                                    5, {0.f, 0.f, 0.f});
        float largestUpward = 0.f;
        for (int i = 0; i < 120; ++i) {
            Frame();
            largestUpward = std::max(largestUpward, Body(orb).Velocity().y);
        }
        // Without it the inelastic floor stops the orb; with it every landing restarts at 9 / 2.
        if (fixed)
            EXPECT_NEAR(largestUpward, 4.5f, 1e-4f);
        else
            EXPECT_LT(largestUpward, 0.5f);
        scene->Destroy(&orb->Object());
        Frame();
    }
}

TEST_F(OrbMotionTest, ASlantedContactAddsTheHorizontalBounce) {
    // Another orb's round side: its normal is neither vertical nor horizontal.
    Physics2D::IgnoreLayerCollision(Layers::NameToLayer("Orb"), Layers::NameToLayer("Orb"), false);
    OrbBehaviour* moving = MakeOrb({}, 5, {0.f, 0.f, 0.f});
    // Both radii are 0.5, so they touch at a distance of 1. With a height difference of 0.6 that
    // is 0.8 apart in x, after the moving orb has gone 0.7, and the normal leans at 0.8 to 0.6.
    MakeOrb({}, 5, {1.5f, 0.6f, 0.f});
    moving->GetComponent<OrbBounce>()->SetHorizontalVelocity(1.f);
    // Checked before the contact as well, so the component can only have come from it.
    EXPECT_EQ(moving->GetComponent<HorizontalBounce>(), nullptr);
    Seconds(1.5f);
    EXPECT_NE(moving->GetComponent<HorizontalBounce>(), nullptr);
}

TEST_F(OrbMotionTest, AnOrbBouncingOnAMovingBodyHasOneHorizontalBounceHoweverOftenItLands) {
    // A floor that moves (a kinematic body, as the shots and the companion are): every landing is a
    // contact with a moving body.
    SceneObject* floor = Wall({0.f, -3.5f, 0.f}, {20.f, 1.f, 1.f}, 1.f);
    // A kinematic body counts as moving but is not pushed away by the landings.
    floor->AddComponent<Rigidbody2D>([](Rigidbody2D& b) { b.SetBodyType(ERigidbodyType2D::Kinematic); });
    OrbBehaviour* orb = MakeOrb({.gravityScale = 1.f, .verticalForce = 4.f}, 5, {0.f, 0.f, 0.f});
    int landings = 0;
    float before = 0.f;
    for (int i = 0; i < 300; ++i) {
        Frame();
        const float now = Body(orb).Velocity().y;
        // A landing is a turn from falling to rising within one frame. The 0.5 margins keep small
        // jitter around rest from being counted.
        if (before < -0.5f && now > 0.5f) ++landings;
        before = now;
    }
    // With fewer landings, a single component would not show that repeated ones add no more.
    ASSERT_GE(landings, 3);
    EXPECT_EQ(orb->Object().GetComponents<HorizontalBounce>().size(), 1u);
}

TEST_F(OrbMotionTest, AnOrbThatLandsOnTheCompanionKeepsItsBounce) {
    Wall({0.f, -4.5f, 0.f}, {20.f, 1.f, 1.f}, 1.f);
    // The companion: a box with a free body just above the floor, struck on its flat top.
    SceneObject* companion = scene->CreateObject("Companion");
    companion->SetLayer(CompanionBuilder::Layer);
    // The box is 0.3 high, so its top is at -3.65 while the floor's is at -4: the orb strikes the
    // companion first.
    companion->transform.SetPosition({0.f, -3.8f, 0.f});
    companion->AddComponent<Rigidbody2D>([](Rigidbody2D& b) {
        b.SetGravityScale(0.f);
        b.SetFreezeRotation(true);
    });
    companion->AddComponent<BoxCollider2D>([](BoxCollider2D& c) { c.SetSize({0.5f, 0.3f}); });
    OrbBehaviour* orb = MakeOrb({.gravityScale = 1.f, .verticalForce = 6.f}, 5, {0.f, 0.f, 0.f});
    float lowest = 0.f;
    for (int i = 0; i < 120 && companion->ActiveSelf(); ++i) {
        Frame();
        lowest = std::min(lowest, Body(orb).Velocity().y);
        // Struck, the companion leaves, as the game's does.
        if (lowest < -3.f && Body(orb).Velocity().y > -1.f) companion->SetActive(false);
    }
    ASSERT_FALSE(companion->ActiveSelf()) << "the orb never landed on the companion";
    // Measured afresh after the strike, so the value comes from landings on the floor. A force of
    // 6 on a mass of 1 gives 6.
    float largestUpward = 0.f;
    for (int i = 0; i < 120; ++i) {
        Frame();
        largestUpward = std::max(largestUpward, Body(orb).Velocity().y);
    }
    // Without the fixed bounce it keeps only what the struck body left it of its fall (in the game, with
    // the companion on its spring, nothing: it then rolls along the floor under the shots).
    EXPECT_NEAR(largestUpward, 6.f, 1e-4f);
}

TEST_F(OrbMotionTest, OutsideItsPhasesAnOrbHangsStill) {
    OrbBehaviour* orb = MakeOrb({.gravityScale = 1.f}, 5, {0.f, 2.f, 0.f});
    // The orb is already falling when the phase changes, so the hold must stop a moving body and
    // not just one at rest.
    Frames(5);
    manager->ChangeState(EGameState::GameLost);
    // Read before another frame runs: not even one step of movement is allowed after the change.
    const Vector3 held = orb->GetTransform().Position();
    Frames(30);
    EXPECT_EQ(orb->GetTransform().Position(), held);
    manager->ChangeState(EGameState::Gameplay);
    Frames(5);
    EXPECT_LT(orb->GetTransform().Position().y, held.y);
}

TEST_F(OrbMotionTest, WallsArePlacedAroundTheView) {
    // A view 10 wide and 17.8 high.
    Camera::SetOutputSize({1000.f, 1780.f});
    // Half the height is 8.9, and the output ratio of 1000 to 1780 makes half the width 5.
    camera->orthographicSize = 8.9f;
    camera->GetTransform().SetPosition({1.f, 2.f, -10.f});
    SceneObject* walls[4];
    for (SceneObject*& wall : walls) wall = Wall({}, Vector3::One(), 0.f);
    scene->CreateObject("Field")->AddComponent<ScreenBoundsColliders2D>([&](ScreenBoundsColliders2D& b) {
        b.upperLimit = walls[0];
        b.lowerLimit = walls[1];
        b.rightLimit = walls[2];
        b.leftLimit = walls[3];
        // Unequal offsets, with two left at their defaults, show which wall each one moves.
        b.lowerOffset = 1.1f;
        b.leftOffset = 0.5f;
    });
    Frame();
    struct Expect {
        Vector3 position;
        Vector3 scale;
    };
    // Walls are 4 thick and twice as long as the view, so a centre lies half the view plus 2 from
    // the camera: 8.9 + 2 = 10.9 and 5 + 2 = 7. The object in rightLimit is expected at the lower
    // x and the one in leftLimit at the higher x, where its offset of 0.5 makes 7.5.
    const Expect expected[] = {{{1.f, 2.f + 10.9f, 0.f}, {20.f, 4.f, 4.f}},
                               {{1.f, 2.f - 10.9f + 1.1f, 0.f}, {20.f, 4.f, 4.f}},
                               {{1.f - 7.f, 2.f, 0.f}, {4.f, 35.6f, 4.f}},
                               {{1.f + 7.5f, 2.f, 0.f}, {4.f, 35.6f, 4.f}}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = walls[i]->transform.Position();
        const Vector3 s = walls[i]->transform.LocalScale();
        EXPECT_NEAR(p.x, expected[i].position.x, 1e-4f) << i;
        EXPECT_NEAR(p.y, expected[i].position.y, 1e-4f) << i;
        EXPECT_EQ(p.z, ScreenBoundsColliders2D::Z_POSITION);
        EXPECT_NEAR(s.x, expected[i].scale.x, 1e-4f) << i;
        EXPECT_NEAR(s.y, expected[i].scale.y, 1e-4f) << i;
    }
}

TEST_F(OrbMotionTest, SceneryTurnsAndDriftsOnItsOwnClock) {
    auto* scaled = scene->CreateObject("Scaled")->AddComponent<Rotation>([](Rotation& r) {
        r.axis = Vector3::Forward();
        r.speed = 90.f;
    });
    auto* unscaled = scene->CreateObject("Unscaled")->AddComponent<Rotation>([](Rotation& r) {
        r.axis = Vector3::Forward();
        r.speed = 90.f;
        r.unscaled = true;
    });
    auto* cloud = scene->CreateObject("Cloud")->AddComponent<CloudsMovement>();
    Frame();  // first runs
    // Taken after the first frame, so the measured path covers the same frames as the sum below.
    const float startX = cloud->GetTransform().Position().x;
    float drift = 0.f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        // Repeats the cloud's step with the clock of the frame just run. It uses real time, so the
        // sum goes on growing during the pause.
        drift += std::sin(static_cast<float>(Time::RealTime())) * 0.5f * 0.5f * Time::UnscaledDeltaTime();
    }
    // The first frame turns it too: 61 frames of 1/60 s at 90 degrees a second make 91.5. The
    // unscaled one turns for 30 frames more, 45 degrees, and ends at 136.5.
    EXPECT_NEAR(scaled->GetTransform().EulerAngles().z, 91.5f, 0.01f);
    Time::SetTimeScale(0.f);  // a pause: scaled time stands still, real time does not
    for (int i = 0; i < 30; ++i) {
        Frame();
        drift += std::sin(static_cast<float>(Time::RealTime())) * 0.5f * 0.5f * Time::UnscaledDeltaTime();
    }
    // The time scale is global and would slow the cases that follow.
    Time::SetTimeScale(1.f);
    EXPECT_NEAR(scaled->GetTransform().EulerAngles().z, 91.5f, 0.01f);
    EXPECT_NEAR(unscaled->GetTransform().EulerAngles().z, 136.5f, 0.01f);
    EXPECT_NEAR(cloud->GetTransform().Position().x - startX, drift, 1e-5f);
    EXPECT_NE(drift, 0.f);
}

TEST_F(OrbMotionTest, ASoftBounceSetsAHorizontalVelocity) {
    SceneObject* drop = scene->CreateObject("Drop");
    auto* body = drop->AddComponent<Rigidbody2D>();
    drop->AddComponent<CircleCollider2D>();
    auto* bounce = drop->AddComponent<SoftPhysicsBounce>();
    body->SetVelocity({0.f, -4.f});
    // The whole velocity is replaced, not just its x: the fall of 4 is gone at once, without a
    // physics step.
    bounce->SetVelocity(1.5f);
    EXPECT_EQ(body->Velocity(), (Vector2{1.5f, 0.f}));
}

}  // namespace
}  // namespace moo::test
