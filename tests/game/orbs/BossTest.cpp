/*
 * Plays a boss through the orb scene: its hit points and progress bar, its movement between
 * limits, and its spawner. Each test builds the parts it needs with the fixture's helpers, then
 * drives them by direct calls or by running frames. Game state, weapon data and the bar belong to
 * the shared manager and user interface, so a case that needs a certain weapon or phase has to set
 * it before it acts.
 */
#include "OrbFixture.h"

#include "orbs/BossHealth.h"
#include "orbs/BossMovement.h"
#include "orbs/BossSpawner.h"
#include "platform/physics/BoxCollider2D.h"
#include "ui/UIManager.h"

namespace moo::test {
namespace {

class BossTest : public OrbFixture {
protected:
    void SetUp() override { StartOrbScene(10); }

    // The data carries a pointer to the fixture's weapon member, not to a local, so it stays valid
    // for the rest of the test. A constant curve makes the result independent of the level.
    void UseWeapon(float ufoDamage) {
        weapon.waUfoDamage = Curve::Constant(ufoDamage);
        SkinManager::WeaponData data;
        data.abilities = &weapon;
        manager->SetCurrentWeaponData(data);
    }
    // Both bounds get the same constant, which leaves one possible value for the hit points
    // whatever the level is.
    BossHealth* MakeBossHealth(int hp) {
        return scene->CreateObject("Boss")->AddComponent<BossHealth>([hp](BossHealth& h) {
            h.minHpCurve = Curve::Constant(static_cast<float>(hp));
            h.maxHpCurve = Curve::Constant(static_cast<float>(hp));
        });
    }
    void AddLimits() {
        for (const float x : {3.f, -3.f}) {  // the positive one is found first
            SceneObject* limit = scene->CreateObject("Limit");
            limit->SetTag("Limit");
            limit->transform.SetPosition({x, 4.f, 0.f});
            limit->transform.SetLocalScale({1.f, 1.f, 1.f});
        }
    }
    BossMovement* MakeBossMovement(Vector3 position, float minWait = 4.f, float maxWait = 10.f) {
        SceneObject* boss = scene->CreateObject("BossBody");
        boss->transform.SetPosition(position);
        boss->SetLayer(Layers::NameToLayer("Saucer"));
        // Without gravity and rotation, the height the tests measure comes from the boss movement
        // and not from the body falling or tipping.
        boss->AddComponent<Rigidbody2D>([](Rigidbody2D& b) {
            b.SetGravityScale(0.f);
            b.SetFreezeRotation(true);
        });
        boss->AddComponent<BoxCollider2D>();
        return boss->AddComponent<BossMovement>([&](BossMovement& m) {
            m.minSpeed = 1.f;
            m.maxSpeed = 2.f;
            m.minVerticalWait = minWait;
            m.maxVerticalWait = maxWait;
            m.verticalMovementDuration = 0.5f;
            // The distance the boss sinks: one starting at height 3 has its low point at 3 - 2 =
            // 1.
            m.heightOffsetY = 2.f;
            m.stopDuration = 0.25f;
        });
    }
};

TEST_F(BossTest, TheWeaponsBossDamageMultipliesRounded) {
    struct Case {
        bool hasWeapon;
        float ufoDamage;
        int lost;
    };
    // The factor is rounded first, with halves going to the even number, and then multiplies the
    // hit. A hit of 10 at 2.4 costs 10 x 2 = 20, at 2.6 it costs 30, and at 2.5 it costs 20 again.
    // A factor of 0.4 would round to 0, yet the loss is 10, so the factor does not go below 1.
    const Case cases[] = {{true, 2.4f, 20}, {true, 2.6f, 30}, {true, 2.5f, 20}, {true, 0.4f, 10}, {false, 0.f, 10}};
    for (const Case& c : cases) {
        if (c.hasWeapon)
            UseWeapon(c.ufoDamage);
        else
            manager->SetCurrentWeaponData({});
        // Each new boss sets the bar up afresh. That is why the bar can be compared with this
        // boss's loss alone, although bosses of earlier cases are still in the scene.
        BossHealth* boss = MakeBossHealth(1000);
        EXPECT_EQ(BarMax(), 1000);
        boss->Damage(10);
        EXPECT_EQ(1000 - boss->Hp(), c.lost) << c.ufoDamage;
        EXPECT_EQ(BarValue(), c.lost);  // the bar advances by the damage dealt
        // Orbs are not affected.
        OrbBehaviour* orb = MakeOrb({}, 100);
        orb->Damage(10);
        EXPECT_EQ(orb->Hp(), 90);
    }
}

TEST_F(BossTest, TheBossTakesEveryOrbWithItAndEndsTheLevel) {
    manager->StartGame(0);
    const Template child = OrbTemplate({.name = "Child"});
    for (int i = 0; i < 10; ++i) MakeOrb({.name = "Orb"}, 50 + i, {static_cast<float>(i) * 0.1f, 0.f, 0.f});
    // Two spawn forces give two children. The killed orbs are the ten plain ones and this one, so
    // 11 are counted and the children are not.
    MakeOrb({.name = "Splitter", .child = child, .spawnForces = {{-1.f, 1.f}, {1.f, 1.f}}}, 6);
    BossHealth* boss = MakeBossHealth(30);
    // 30 - 25 leaves 5, so the game must still be running after the first hit.
    boss->Damage(25);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);
    boss->Damage(25);  // more than is left: the bar fills and stops at its maximum
    EXPECT_EQ(BarValue(), 30);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::EndGame);
    EXPECT_EQ(progression->ProgressionData().destroyedOrbs, 11);
    std::vector<std::string> left;
    for (OrbBehaviour* orb : Orbs()) left.push_back(orb->Object().Name());
    EXPECT_EQ(left, (std::vector<std::string>{"Child", "Child"}));  // split orbs still make their children
    EXPECT_FALSE(boss->Object().IsAlive());
}

TEST_F(BossTest, NearALimitATurnHeadsBackToTheMiddle) {
    AddLimits();
    manager->ChangeState(EGameState::Gameplay);
    struct Case {
        float x;
        float velocity;
        float expected;  // 0: a new random speed the other way
    };
    // limits at -3 and +3 with an offset of 1: beyond means x < -2 or x > 2
    const Case cases[] = {
        {2.5f, 1.5f, -1.5f}, {2.5f, -1.5f, -1.5f}, {-2.5f, -1.2f, 1.2f}, {-2.5f, 1.2f, 1.2f}, {0.f, 1.5f, 0.f}};
    // Outside the limits the speed is kept and the sign is chosen by position: at x = 2.5 both 1.5
    // and -1.5 end as -1.5. A boss already heading back is therefore not turned outwards again. In
    // the middle the sign flips and the speed is drawn anew from 1 to 2.
    for (const Case& c : cases) {
        BossMovement* boss = MakeBossMovement({c.x, 4.f, 0.f});
        Frame();
        boss->SetCurrentVelocity({c.velocity, 0.f});
        // The turn happens while the boss stands still, so it has to work from the speed it had
        // before this call. The expected values contain exactly that speed.
        boss->RemoveVelocity();
        Frame();  // the limit test runs in the physics step
        boss->InvertAndRandomizeSpeed();
        const float vx = boss->CurrentVelocity().x;
        if (c.expected != 0.f) {
            EXPECT_EQ(vx, c.expected) << c.x << " " << c.velocity;
        } else {
            // A negative product means the two velocities point in opposite directions.
            EXPECT_LT(vx * c.velocity, 0.f);
            EXPECT_GE(std::abs(vx), 1.f);
            EXPECT_LE(std::abs(vx), 2.f);
        }
        // The body must move with the same velocity the boss reports.
        EXPECT_EQ(boss->GetComponent<Rigidbody2D>()->Velocity().x, vx);
        scene->Destroy(&boss->Object());
        Frame();
    }
}

TEST_F(BossTest, TheBossSinksWaitsAndRisesWithTheSameWaitEveryCycle) {
    AddLimits();
    manager->ChangeState(EGameState::Gameplay);
    BossMovement* boss = MakeBossMovement({0.f, 3.f, 0.f}, 0.5f, 1.5f);
    EXPECT_EQ(boss->StartPosition(), 3.f);
    EXPECT_EQ(boss->EndPosition(), 1.f);
    const float wait = boss->VerticalWait();
    EXPECT_GE(wait, 0.5f);
    EXPECT_LE(wait, 1.5f);
    // Frames on which the boss starts to sink.
    std::vector<long> descents;
    float lastY = boss->GetTransform().Position().y;
    bool sinking = false;
    float lowest = lastY;
    // The bound stops a boss that does not move from hanging the test. The longest cycle is 1.5 +
    // 0.5 + 0.25 + 0.5 = 2.75 seconds, so the third descent starts by about 1.5 + 2 x 2.75 = 7
    // seconds, inside the 8 allowed at 60 frames a second.
    for (int i = 0; i < 60 * 8 && descents.size() < 3; ++i) {
        Frame();
        const float y = boss->GetTransform().Position().y;
        lowest = std::min(lowest, y);
        // Counts the first frame of a descent and not the following ones. The small margin keeps
        // rounding noise from passing as movement.
        if (y < lastY - 1e-5f && !sinking) descents.push_back(Time::FrameCount());
        sinking = y < lastY - 1e-5f;
        lastY = y;
    }
    ASSERT_EQ(descents.size(), 3u);
    const long cycle = descents[1] - descents[0];
    // Equal cycles show that the wait is drawn once and then reused. A new draw per cycle would
    // make the two lengths differ.
    EXPECT_EQ(descents[2] - descents[1], cycle);
    // One cycle: the wait, the descent, the stop and the climb.
    EXPECT_NEAR(static_cast<float>(cycle) / 60.f, wait + 0.5f + 0.25f + 0.5f, 2.f / 60.f);
    EXPECT_NEAR(lowest, 1.f, 1e-3f);
    EXPECT_EQ(boss->VerticalWait(), wait);
}

TEST_F(BossTest, TheBossSpawnerNeverSpendsItsBudget) {
    SceneObject* object = scene->CreateObject("BossSpawner");
    BossSpawner* spawner = object->AddComponent<BossSpawner>();
    EXPECT_TRUE(spawner->HasToSpawn());
    // Asked through the base type as well, the spawner still has to spawn although its maximum
    // weight is 0.
    const SpawnerBehaviour& base = *spawner;
    EXPECT_EQ(base.MaxSpawningWeight(), 0);
    EXPECT_TRUE(base.HasToSpawn());
}

}  // namespace
}  // namespace moo::test
