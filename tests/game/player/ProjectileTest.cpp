/*
 * Sends single shots into hand-made targets and reads the damage from the HP the targets have
 * left. Fire() makes a copy outside the pool, which is destroyed once spent, so those tests wait
 * for its handle to go empty. Launch() takes the shot from the scene's pool, where a spent one is
 * switched off and kept, so those tests watch ActiveSelf() instead. StartPlaying() has to come
 * first: it provides the templates of the shooter, and shots stand still outside gameplay.
 */
#include "PlayerFixture.h"

#include "economy/WeaponAbilitiesComponent.h"
#include "orbs/DamageableBehaviour.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Layers.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace moo::test {
namespace {

/// Something shots can hurt, keeping what it was told.
class TestTarget : public DamageableBehaviour {
public:
    int hits = 0;
    void HandleDamage(int) override { ++hits; }
    void HandleDeath(int) override { ++hits; }
};

class ProjectileTest : public PlayerFixture {
protected:
    /// A resting body on the orb layer at a point; damageable when asked.
    SceneObject* Target(Vector2 at, bool damageable) {
        SceneObject* o = scene->CreateObject("Target");
        o->SetLayer(Layers::NameToLayer("Orb"));
        o->transform.SetPosition(at);
        // Without gravity the target stays where it was put, so the shot meets it at a known
        // height.
        o->AddComponent<Rigidbody2D>([](Rigidbody2D& b) { b.SetGravityScale(0.f); });
        o->AddComponent<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.3f); });
        // The maximum is set in the set-up callback so that the target starts with 100 HP. A
        // target made without this component still has its body and collider, so a shot can touch
        // it but finds nothing to hurt.
        if (damageable) o->AddComponent<TestTarget>([](TestTarget& t) { t.hpMax = 100; });
        return o;
    }
    /// A shot below a point, flying up into it.
    Projectile* Fire(const Template& shot, Vector2 below, int damage, bool explosive = false) {
        // The shot starts one unit below the point, outside the target's radius of 0.3, so contact
        // comes from its flight and not from where it was made.
        SceneObject* o = scene->Instantiate(shot, Vector3{below.x, below.y - 1.f, 0.f}, Quaternion::Identity());
        auto* p = o->GetComponent<Projectile>();
        p->Init(damage);
        if (explosive) {
            p->SetIsExplosive(true);
            p->SetExplosionVFX(shoot->explosionVFX);
        }
        return p;
    }
    /// The same, fired as the cow fires: from the scene's pool of the template.
    Projectile* Launch(const Template& shot, Vector2 below, int damage) {
        SceneObject* o = Projectile::Launch(*scene, shot, Vector3{below.x, below.y - 1.f, 0.f}, damage);
        return o->GetComponent<Projectile>();
    }
    static int Hp(const SceneObject* target) { return target->GetComponent<TestTarget>()->Hp(); }
    std::size_t Explosions() const {
        std::size_t n = 0;
        // A blast is an object of its own at the root of the scene, so it outlives the shot that
        // caused it and is found by name.
        for (SceneObject* root : scene->Roots()) n += root->Name() == "Explosion";
        return n;
    }
};

TEST_F(ProjectileTest, AShotDamagesWhatItTouchesAndGoes) {
    StartPlaying();
    SceneObject* target = Target({0.f, 1.f}, true);
    const Handle<Projectile> shot(Fire(shoot->projectileTemplate, {0.f, 1.f}, 7));
    ASSERT_TRUE(FramesUntil([&] { return !shot; }, 30));
    EXPECT_EQ(Hp(target), 93);
}

TEST_F(ProjectileTest, AShotTouchingTwoOrbsInOneStepHurtsOnlyOne) {
    StartPlaying();
    struct Case {
        const char* what;
        bool pooled;
        float x;
    };
    // The two cases stand three units apart because the targets of the first are still there when
    // the second runs.
    for (const Case& c : {Case{"made on its own", false, -1.5f}, Case{"from the pool", true, 1.5f}}) {
        SCOPED_TRACE(c.what);
        // Both in the same place: the shot reaches them in the same step.
        SceneObject* one = Target({c.x, 1.f}, true);
        SceneObject* other = Target({c.x, 1.f}, true);
        Projectile* shot = c.pooled ? Launch(shoot->projectileTemplate, {c.x, 1.f}, 5)
                                    : Fire(shoot->projectileTemplate, {c.x, 1.f}, 5);
        const Handle<Projectile> flying(shot);
        // A shot made on its own empties the handle, while a pooled one stays alive but inactive.
        // The test order matters: the handle has to be checked before it is followed.
        ASSERT_TRUE(FramesUntil([&] { return !flying || !flying->Object().ActiveSelf(); }, 30));
        // A few more frames give a late second hit the time to show. One hit of 5 leaves 200 - 5 =
        // 195 HP between the two, whichever was struck; two hits would leave 190.
        Frames(5);
        EXPECT_EQ(Hp(one) + Hp(other), 195);
    }
}

TEST_F(ProjectileTest, AShotThatWentIsFiredAgainFromThePoolAsANewOne) {
    StartPlaying();
    SceneObject* first = Target({0.f, 1.f}, true);
    Projectile* shot = Launch(shoot->projectileTemplate, {0.f, 1.f}, 4);
    // Marks this flight with something the next launch has to clear, since both flights use the
    // same object.
    shot->SetIsExplosive(true);
    const Handle<Projectile> used(shot);
    ASSERT_TRUE(FramesUntil([&] { return !used->Object().ActiveSelf(); }, 30));
    EXPECT_EQ(Hp(first), 96);
    // The first target is taken away, and a frame passes, so that nothing but the second target
    // can be struck by the next flight.
    first->GetScene().Destroy(first);
    Frame();

    SceneObject* second = Target({1.f, 2.f}, true);
    Projectile* again = Launch(shoot->projectileTemplate, {1.f, 2.f}, 9);
    EXPECT_EQ(again, used.Get()) << "the same copy";
    EXPECT_TRUE(again->Object().ActiveSelf());
    EXPECT_FALSE(again->IsExplosive()) << "nothing kept from its last flight";
    EXPECT_FLOAT_EQ(again->GetTransform().Position().x, 1.f);
    ASSERT_TRUE(FramesUntil([&] { return !again->Object().ActiveSelf(); }, 30)) << "it flies up into the target";
    EXPECT_EQ(Hp(second), 91);
    EXPECT_EQ(Explosions(), 0u);
}

TEST_F(ProjectileTest, ASideBeamThatWentMidSlideFliesStraightWhenFiredAgain) {
    StartPlaying();
    Target({0.f, 0.5f}, true);
    Projectile* shot = Launch(shoot->projectileTemplate, {0.f, 0.5f}, 1);
    // The shot begins half a second's flight or less from its target, so it is spent while the
    // slide is still under way. A slide left running would go on pulling the object sideways after
    // it was launched again.
    shot->SlideTo(2.f, 1.f);
    ASSERT_TRUE(FramesUntil([&] { return !shot->Object().ActiveSelf(); }, 30)) << "it struck before its lane";

    Projectile* again = Launch(shoot->projectileTemplate, {-1.f, -2.f}, 1);
    ASSERT_EQ(again, shot);
    Frames(20);
    EXPECT_FLOAT_EQ(again->GetTransform().Position().x, -1.f) << "the old slide is over";
    EXPECT_GT(again->GetTransform().Position().y, -2.f);
}

TEST_F(ProjectileTest, APiercingShotGoesOnThroughEverythingInItsWay) {
    StartPlaying();
    SceneObject* low = Target({0.f, 0.f}, true);
    SceneObject* high = Target({0.f, 2.f}, true);
    const Handle<Projectile> shot(Fire(shoot->piercingProjectile, {0.f, 0.f}, 3));
    // The shot passes both targets in these 40 frames. It overlaps each of them for more than an
    // instant, yet 97 HP means that each took the 3 damage just once.
    Frames(40);
    EXPECT_EQ(Hp(low), 97);
    EXPECT_EQ(Hp(high), 97);
    EXPECT_TRUE(shot) << "still flying";
}

// Touching something is enough to spend the shot, but the blast needs a target that can be hurt.
TEST_F(ProjectileTest, AnExplosiveShotThatHitsNothingDamageableDoesNotExplodeButGoes) {
    StartPlaying();
    Target({0.f, 1.f}, false);
    const Handle<Projectile> shot(Fire(shoot->projectileTemplate, {0.f, 1.f}, 5, true));
    ASSERT_TRUE(FramesUntil([&] { return !shot; }, 30));
    EXPECT_EQ(Explosions(), 0u);
}

TEST_F(ProjectileTest, AnExplosiveShotHurtsTheOrbsAroundAndShowsABlastOfTheWeaponsRadius) {
    StartPlaying();
    WeaponAbilitiesComponent weapon;
    weapon.waExplosionRadius = Curve::Constant(1.5f);
    SkinManager::WeaponData data = manager->CurrentWeaponData();
    data.abilities = &weapon;
    // The record is set through the manager alone, with no change event, so the blast gets its
    // radius from the manager's current weapon data.
    manager->SetCurrentWeaponData(data);

    SceneObject* hit = Target({0.f, 1.f}, true);
    SceneObject* orb = scene->CreateObject("Orb");
    orb->SetLayer(Layers::NameToLayer("Orb"));
    orb->transform.SetPosition({1.f, 1.2f, 0.f});
    orb->AddComponent<Rigidbody2D>([](Rigidbody2D& b) { b.SetGravityScale(0.f); });
    orb->AddComponent<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.3f); });
    auto* neighbour = orb->AddComponent<OrbBehaviour>();
    neighbour->SetHp(50);
    // Even the near edge of this target, at x = 2.2, lies beyond the radius of 1.5 around a blast
    // close to x = 0. The orb at x = 1 is within it.
    SceneObject* far = Target({2.5f, 1.f}, true);
    Frame();

    const Handle<Projectile> shot(Fire(shoot->projectileTemplate, {0.f, 1.f}, 4, true));
    ASSERT_TRUE(FramesUntil([&] { return !shot; }, 30));
    // The target that was struck loses the 4 damage once: the blast does not hurt it a second
    // time, which would leave 92.
    EXPECT_EQ(Hp(hit), 96);
    EXPECT_EQ(neighbour->Hp(), 46) << "orbs inside the radius";
    EXPECT_EQ(Hp(far), 100) << "outside it";
    ASSERT_EQ(Explosions(), 1u);
    SceneObject* blast = nullptr;
    for (SceneObject* root : scene->Roots())
        if (root->Name() == "Explosion") blast = root;
    // The radius serves directly as the scale on all three axes.
    EXPECT_EQ(blast->transform.LocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    Frames(40);  // the blast's animation is 0.45 s long
    EXPECT_EQ(Explosions(), 0u);
}

}  // namespace
}  // namespace moo::test
