/*
 * Checks the built play field and plays real levels on it at 60 frames a second. The tests begin
 * by building the scene, all but one through StartField, which also hands the manager its spawner
 * setup. StartGame then picks a spawner, and a loop of Frame calls drives it while each frame's
 * state is asserted. Orbs are shot or destroyed from outside, since no player stands on this
 * field. Pointers to the spawner and its components hold only while the level runs, so the loops
 * watch the phase.
 */
#include "OrbFixture.h"

#include "orbs/BossHealth.h"
#include "orbs/BossMovement.h"
#include "orbs/BossSpawner.h"
#include "orbs/ScreenBoundsColliders2D.h"
#include "orbs/UFOModelKeeper.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Renderer.h"
#include "scene/OrbTemplates.h"

#include <algorithm>

namespace moo::test {
namespace {

class PlayFieldTest : public OrbFixture {
protected:
    // The order matters: the field is fitted to the fixture's camera and the manager is configured
    // in the fixture's scene, so StartOrbScene comes first. The last frame lets the new objects
    // settle before a test reads them or starts a game.
    void StartField(int level) {
        StartOrbScene(level);
        PlayFieldBuilder::Build(*scene, *camera);
        PlayFieldBuilder::ConfigureGameManager(*manager);
        manager->GetSkinManager()->spawnerModels = PlayFieldBuilder::SaucerModels();
        Frame();
    }
    // Takes the x scale as the orb's diameter, so a scale of 0.8 gives a radius of 0.4.
    static float Radius(const OrbBehaviour& orb) { return orb.GetTransform().LocalScale().x * 0.5f; }
    /// A player without upgrades who never misses: 2 damage, 5 shots a second, at the lowest orb.
    void ShootLowest(int frame) {
        // Every twelfth frame of 60 is 5 shots a second, and at 2 damage each that is 10 hit
        // points a second. Frame 0 shoots too.
        if (frame % 12 != 0) return;
        std::vector<OrbBehaviour*> orbs = Orbs();
        if (orbs.empty()) return;
        auto lowest = std::min_element(orbs.begin(), orbs.end(), [](const OrbBehaviour* a, const OrbBehaviour* b) {
            return a->GetTransform().Position().y < b->GetTransform().Position().y;
        });
        (*lowest)->Damage(2);
    }
};

TEST_F(PlayFieldTest, WallsAndLimitsFitTheView) {
    StartField(1);
    const Vector2 half = ScreenBoundsColliders2D::ViewHalfSize(*camera);
    SceneObject* floor = scene->Find("PlayField/Floor");
    SceneObject* ceiling = scene->Find("PlayField/Ceiling");
    SceneObject* left = scene->Find("PlayField/WallLeft");
    SceneObject* right = scene->Find("PlayField/WallRight");
    ASSERT_TRUE(floor && ceiling && left && right);
    // The wall objects are placed by their centres, so half the scale is added or taken away to
    // reach the face that looks into the field. That inner face has to lie on the edge of the
    // view, or on the ground for the floor.
    EXPECT_NEAR(floor->transform.Position().y + floor->transform.LocalScale().y * 0.5f, PlayFieldBuilder::groundY,
                1e-4f);
    EXPECT_NEAR(ceiling->transform.Position().y - ceiling->transform.LocalScale().y * 0.5f, half.y, 1e-4f);
    EXPECT_NEAR(left->transform.Position().x + left->transform.LocalScale().x * 0.5f, -half.x, 1e-4f);
    EXPECT_NEAR(right->transform.Position().x - right->transform.LocalScale().x * 0.5f, half.x, 1e-4f);

    const std::vector<SceneObject*> limits = scene->FindAllWithTag("Limit");
    ASSERT_EQ(limits.size(), 2u);
    // A negative product means one limit on each side of the centre, whichever order the tag
    // search returns them in.
    EXPECT_LT(limits[0]->transform.Position().x * limits[1]->transform.Position().x, 0.f);
    const int ufoLimits = Layers::NameToLayer("UFOLimits");
    EXPECT_EQ(scene->Find("PlayField/UFOLimitLeft")->Layer(), ufoLimits);
    // The limit has to be solid: a trigger would report the contact but not hold a saucer back.
    EXPECT_FALSE(scene->Find("PlayField/UFOLimitRight")->GetComponent<BoxCollider2D>()->IsTrigger());
}

TEST_F(PlayFieldTest, TheCollisionMatrixKeepsEachLayerToItsBusiness) {
    StartOrbScene();
    // The physics setting stores which pairs are ignored, so the answer is negated to read as
    // "these collide".
    auto collide = [](const char* a, const char* b) {
        return !Physics2D::GetIgnoreLayerCollision(Layers::NameToLayer(a), Layers::NameToLayer(b));
    };
    struct Case {
        const char* a;
        const char* b;
        bool collides;
    };
    // Orbs bounce off the walls and pass through each other and the saucer limits. For saucers it
    // is the reverse: the limits hold them and the walls do not. An invulnerable player is on a
    // layer of its own that neither of them touches.
    const Case cases[] = {{"Orb", "Walls", true},
                          {"Orb", "Player", true},
                          {"Orb", "Projectile", true},
                          {"Orb", "Orb", false},
                          {"Orb", "InvulnerablePlayer", false},
                          {"Orb", "Saucer", false},
                          {"Orb", "UFOLimits", false},
                          {"Saucer", "UFOLimits", true},
                          {"Saucer", "Projectile", true},
                          {"Saucer", "Player", true},
                          {"Saucer", "InvulnerablePlayer", false},
                          {"Saucer", "Walls", false},
                          {"Projectile", "UFOLimits", false}};
    for (const Case& c : cases) EXPECT_EQ(collide(c.a, c.b), c.collides) << c.a << " / " << c.b;
}

TEST_F(PlayFieldTest, APlayerWithoutUpgradesWinsLevelOne) {
    StartField(1);
    manager->StartGame(0);
    SpawnerBehaviour* saucer = manager->CurrentSpawner();
    ASSERT_NE(saucer, nullptr);
    EXPECT_EQ(saucer->Object().Name(), "Saucer");
    float highest = -10.f;
    int frame = 0;
    // Gives the level at most 10800 frames, three minutes. Running out leaves the phase at
    // Gameplay, which the check after the loop reports as a failure.
    for (; frame < 60 * 180 && manager->CurrentPhase() == EGameState::Gameplay; ++frame) {
        Frame();
        ShootLowest(frame);
        for (OrbBehaviour* orb : Orbs()) {
            const Vector3 p = orb->GetTransform().Position();
            // The lower edge may sink 0.05 into the ground, as a physics contact can overlap a
            // little before it is resolved.
            ASSERT_GE(p.y - Radius(*orb), PlayFieldBuilder::groundY - 0.05f) << orb->Object().Name();
            ASSERT_LT(std::abs(p.x), 3.f) << orb->Object().Name();
            highest = std::max(highest, p.y + Radius(*orb));
            // No frame runs between the shot and this check, so an orb's label has to follow its
            // hit points at once and not on the next update.
            ASSERT_EQ(orb->Object().GetComponentInChildren<WorldText>()->text, std::to_string(orb->Hp()));
        }
    }
    EXPECT_EQ(manager->CurrentPhase(), EGameState::EndGame) << "after " << frame / 60 << " s";
    // At least, not exactly: the budget is tested before a spawn, so the last orb may go past it.
    // With a cap of 10 and orbs of weight 4 the total runs 4, 8, 12.
    EXPECT_GE(saucer->WeightSpawned(), saucer->MaxSpawningWeight());
    EXPECT_EQ(BarMax(), saucer->MaxSpawningWeight());  // the level's budget, from the tuning
    EXPECT_GE(BarValue(), BarMax());
    EXPECT_LT(highest, 4.5f);   // below the saucer; nothing reaches the ceiling
    EXPECT_GT(frame, 60 * 15);  // a level, not a formality
}

TEST_F(PlayFieldTest, ABossKeepsItsOwnLookAndFallsToItsHitPoints) {
    StartField(10);
    manager->StartGame(0);
    SpawnerBehaviour* spawner = manager->CurrentSpawner();
    // Level 10 has to bring a boss. The manager hands out the base type, so the cast gives null
    // for an ordinary saucer.
    ASSERT_NE(dynamic_cast<BossSpawner*>(spawner), nullptr);
    const auto* keeper = spawner->Object().GetComponentInChildren<UFOModelKeeper>();
    ASSERT_NE(keeper->GetRenderer(), nullptr);
    EXPECT_TRUE(keeper->GetRenderer()->Object().IsChildOf(*keeper->ownModel));
    EXPECT_EQ(spawner->Object().Find("Body/SaucerModel"), nullptr);  // the stage's saucer model is not worn
    auto* health = spawner->GetComponent<BossHealth>();
    // Drawn from the level's range of the tuning.
    EXPECT_GE(health->Hp(), static_cast<int>(health->minHpCurve.Evaluate(10.f)));
    // The cast drops the fraction, as hit points are whole: a curve value of 250.7 allows 250 at
    // most.
    EXPECT_LE(health->Hp(), static_cast<int>(health->maxHpCurve.Evaluate(10.f)));
    EXPECT_GT(health->minHpCurve.Evaluate(10.f), 100.f);
    // In a boss level the bar measures the boss's hit points, where an ordinary level measures the
    // spawned weight.
    EXPECT_EQ(BarMax(), health->Hp());
    Seconds(8.f);
    EXPECT_FALSE(Orbs().empty());  // the boss drops orbs
    // The kill ends the level inside this call, with no frame between it and the phase check. The
    // spawner itself is gone only after the next frame.
    health->Damage(10000);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::EndGame);
    Frame();
    EXPECT_EQ(manager->CurrentSpawner(), nullptr);
}

TEST_F(PlayFieldTest, EachModeHasItsSaucerAndThreeBosses) {
    StartField(1);
    EXPECT_EQ(manager->spawnerTemplates.size(), 2u);
    EXPECT_GE(manager->bossTemplatesNormal.size(), 3u);
    EXPECT_GE(manager->bossTemplatesEndless.size(), 3u);
    EXPECT_GE(PlayFieldBuilder::SaucerModels().size(), 3u);
    // Set before StartGame, so that the game of mode 1 starts from this progress.
    progression->SetProgressionData({.normalLevel = 120});
    manager->StartGame(1);
    EXPECT_EQ(manager->CurrentSpawner()->Object().Name(), "SaucerEndless");
    Seconds(1.f);
    const Vector2 v = manager->CurrentSpawner()->GetComponent<SpawnerMovement>()->CurrentVelocity();
    // The saucer may be heading either way, so only the size of its sideways speed is bounded.
    EXPECT_GE(std::abs(v.x), 1.2f);
    EXPECT_LE(std::abs(v.x), 2.2f);
}

TEST_F(PlayFieldTest, TheSaucerWandersBetweenItsLimits) {
    StartField(1);
    manager->StartGame(0);
    auto* movement = manager->CurrentSpawner()->GetComponent<SpawnerMovement>();
    const float half = ScreenBoundsColliders2D::ViewHalfSize(*camera).x;
    bool wentLeft = false;
    bool wentRight = false;
    for (int i = 0; i < 60 * 20; ++i) {
        Frame();
        const float vx = movement->CurrentVelocity().x;
        ASSERT_GE(std::abs(vx), movement->minSpeed);
        ASSERT_LE(std::abs(vx), movement->maxSpeed);
        // The speed the movement reports has to be the one its body really has, or the range
        // checks above would prove nothing about the motion.
        ASSERT_NEAR(movement->GetComponent<Rigidbody2D>()->Velocity().x, vx, 1e-3f);
        wentLeft |= vx < 0.f;
        wentRight |= vx > 0.f;
        ASSERT_LT(std::abs(movement->GetTransform().Position().x), half);
        ASSERT_NEAR(movement->GetTransform().Position().y, 3.45f, 1e-3f);  // spawners.json, under the HUD
        // Once the level ends the spawner is removed, and movement would point to a component that
        // is gone, so the loop stops before another frame.
        if (manager->CurrentPhase() != EGameState::Gameplay) break;
        for (OrbBehaviour* orb : Orbs()) scene->Destroy(&orb->Object());  // keep the level going
    }
    EXPECT_TRUE(wentLeft && wentRight);
}

TEST_F(PlayFieldTest, ABossThatTouchesALimitAsItSinksStaysOnTheField) {
    StartField(10);
    manager->StartGame(0);
    auto* movement = manager->CurrentSpawner()->GetComponent<BossMovement>();
    ASSERT_NE(movement, nullptr);
    SceneObject& boss = movement->Object();
    // Heading right when its descent begins.
    int frame = 0;
    // Waits up to 15 seconds for the boss to drop below its starting height. The 1e-3 keeps
    // rounding from counting as a descent.
    for (; frame < 60 * 15 && boss.transform.Position().y > movement->StartPosition() - 1e-3f; ++frame) {
        Frame();
        // Turned right again after each frame, so whichever frame starts the descent finds the
        // boss heading for the right limit.
        movement->SetCurrentVelocity({std::abs(movement->CurrentVelocity().x), 0.f});
    }
    ASSERT_LT(frame, 60 * 15) << "the boss never sank";
    // Then it touches the right limit, as happens when it reaches it at that moment.
    const SceneObject* limit = scene->Find("PlayField/UFOLimitRight");
    const float limitLeft = limit->transform.Position().x - 0.5f * limit->transform.LocalScale().x;
    const auto* box = boss.GetComponent<BoxCollider2D>();
    // Distance from the boss's origin to the right edge of its box in world units, hence the
    // offset and the world scale. The absolute value keeps it positive for a mirrored boss.
    const float reach = (box->Offset().x + 0.5f * box->Size().x) * std::abs(boss.transform.LossyScale().x);
    // Puts the box 0.02 into the limit, so the next physics step is sure to see a contact. With
    // the limit's face at 2.5 and a reach of 0.8 the origin goes to 1.72 and the edge to 2.52.
    boss.transform.SetPosition({limitLeft - reach + 0.02f, boss.transform.Position().y, 0.f});

    // It sinks, rests and climbs in place, and goes on wandering in the view.
    const float half = ScreenBoundsColliders2D::ViewHalfSize(*camera).x;
    for (int i = 0; i < 60 * 30 && manager->CurrentPhase() == EGameState::Gameplay; ++i) {
        Frame();
        const float x = boss.transform.Position().x;
        // Below its starting height the boss is sinking, resting or climbing, and must not drift
        // sideways in any of these.
        if (boss.transform.Position().y < movement->StartPosition() - 1e-3f) {
            ASSERT_NEAR(boss.GetComponent<Rigidbody2D>()->Velocity().x, 0.f, 1e-3f) << "sinking, frame " << i;
        }
        ASSERT_LT(std::abs(x), half) << "after " << i << " frames";
        for (OrbBehaviour* orb : Orbs()) scene->Destroy(&orb->Object());  // keep the level going
    }
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);
}

}  // namespace
}  // namespace moo::test
