/*
 * Drives the cow's shooter through whole frames and checks how ability records and progression
 * multipliers become damage, fire rate, beams and volleys. The formula tests set a record or a
 * rate, send the change events and read the result at once, with no frame in between. The volley
 * tests hold the scripted finger down and step frames until shots appear, mostly through
 * NextVolley(), which also uses up one of the ten slots of the magazine. Checks on a slot
 * therefore depend on how many volleys the same test has fired before.
 */
#include "PlayerFixture.h"

#include "economy/CowAbilitiesComponent.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/audio/AudioSource.h"
#include "scene/PlayerEffects.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace moo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class PlayerShootTest : public PlayerFixture {
protected:
    /// Puts ability records on the current skins and tells the shooter, as the skin manager does.
    void Equip(WeaponAbilitiesComponent* weapon, CowAbilitiesComponent* cow = nullptr) {
        // The current data is copied, changed and set back, so the other fields of the skin stay
        // as they were. The record itself is passed by pointer: it has to outlive the volleys
        // fired with it, and a curve changed later needs another Equip(). Leaving out the cow
        // clears the cow's record.
        SkinManager::WeaponData weaponData = manager->CurrentWeaponData();
        weaponData.abilities = weapon;
        manager->SetCurrentWeaponData(weaponData);
        SkinManager::PlayerData cowData = manager->CurrentCowData();
        cowData.abilities = cow;
        manager->SetCurrentCowData(cowData);
        // Both events go out after both records are in place, so a listener to either one finds
        // the new pair and not a mix of old and new.
        manager->OnChangeCowSkin.Invoke();
        manager->OnChangeWeapon.Invoke();
    }
    /// The fire rate for a base rate, with the progression's multiplier m.
    void SetFireRate(int baseBPS, float m = 1.f) {
        // The base rate has to be written before the event, because the event is what makes the
        // shooter work out its rate, cooldown and extra beams again.
        shoot->baseBPS = baseBPS;
        progression->OnRatioUpdate.Invoke(m);
    }

    // What one volley looked like. Offsets and damages have one entry per beam in the same order,
    // while a flag is true as soon as one beam of the volley has it.
    struct Volley {
        std::vector<float> offsets;  // from the player, once the side beams reached their lanes
        std::vector<int> damages;
        bool piercing = false;
        bool explosive = false;
        bool sound = false;
    };
    /// Holds the finger down until the next volley leaves, reads it once its beams settled, then
    /// clears it away.
    Volley NextVolley() {
        // The finger points at the cow's own x, so the cow has no reason to move and the offsets
        // show only the spread of the beams. It stays down afterwards, so the next call simply
        // waits for the cooldown.
        finger->Press(ScreenAbove(PlayerX()));
        EXPECT_TRUE(FramesUntil([&] { return !Shots().empty(); }, 120)) << "no volley left";
        const std::vector<Projectile*> fresh = Shots();
        Volley v;
        for (Projectile* p : fresh) {
            v.damages.push_back(p->CurrentDamage());
            v.piercing = v.piercing || !p->destroyOnCollision;
            v.explosive = v.explosive || p->IsExplosive();
            if (auto* s = p->GetComponentInChildren<AudioSource>()) v.sound = v.sound || s->IsPlaying();
        }
        // At 1/60 s a frame, 12 frames are 0.2 s, enough for the 0.15 s slide. Reading earlier
        // would give offsets somewhere between the middle and the lane.
        Frames(12);  // the side beams take 0.15 s to reach their lanes; the next volley is not due yet
        for (Projectile* p : fresh) {
            v.offsets.push_back(p->GetTransform().Position().x - PlayerX());
            // The next call takes a non-empty Shots() as its sign that a volley left, so this one
            // has to be gone from the scene by then.
            scene->Destroy(&p->Object());
        }
        return v;
    }
};

TEST_F(PlayerShootTest, DefaultDamageIsTwoWithAnAbilityRecordAndOneWithout) {
    StartPlaying();
    EXPECT_EQ(shoot->Damage(), 2) << "1 base + the weapon's own damage, never below 1";
    EXPECT_EQ(shoot->CurrentBPS(), 5);
    EXPECT_FLOAT_EQ(shoot->minCooldown, 1.f / static_cast<float>(shoot->maxBPSEachBeam));
    EXPECT_FLOAT_EQ(shoot->Cooldown(), shoot->minCooldown);
    EXPECT_THAT(shoot->ExtraBeams(), ElementsAreArray(std::vector<int>(10, 0)));

    // Without a record the weapon's term drops out altogether instead of counting as at least 1,
    // which leaves ceil(1 * 1) = 1.
    Equip(nullptr);
    EXPECT_EQ(shoot->Damage(), 1);
}

TEST_F(PlayerShootTest, DamageFormulaRoundsEachWeaponTermHalvesToEven) {
    StartPlaying();
    struct Case {
        float multiplier, damage, waDamage, waDamageBySpeed;
        int expected;
    };
    // ceil(1 * m) + rnd(Damage) + rnd(WADamage) + rnd(WADamageBySpeed) * BPS (5, from the last computation)
    const Case cases[] = {
        {1.f, 0.f, 0.f, 0.f, 2},  {1.5f, 0.f, 0.f, 0.f, 3},  {1.f, 2.5f, 0.f, 0.f, 3},
        {1.f, 3.5f, 0.f, 0.f, 5}, {1.f, 0.f, 0.4f, 0.f, 2},  {1.f, 0.f, 1.5f, 0.f, 4},
        {1.f, 0.f, 0.f, 1.f, 7},  {2.01f, 0.f, 0.f, 0.f, 4}, {1.f, 0.f, 0.f, 0.4f, 2},
    };
    WeaponAbilitiesComponent weapon;
    for (const Case& c : cases) {
        weapon.damage = Curve::Constant(c.damage);
        weapon.waDamage = Curve::Constant(c.waDamage);
        weapon.waDamageBySpeed = Curve::Constant(c.waDamageBySpeed);
        // Equipping again for every case makes the shooter take in the changed curves; the
        // multiplier follows by its own event.
        Equip(&weapon);
        progression->OnDamageUpdate.Invoke(c.multiplier);
        EXPECT_EQ(shoot->Damage(), c.expected)
            << c.multiplier << " " << c.damage << " " << c.waDamage << " " << c.waDamageBySpeed;
    }
}

// The weapon speed goes in once before the floor and once rounded by itself: base 5 with 1.5 gives
// floor(6.5) + 2 = 8. The cow speed comes in only rounded, halves to even, so 2.5 adds 2 and gives
// 7.
TEST_F(PlayerShootTest, FireRateCountsTheWeaponSpeedTwiceAndRoundsTheCowSpeed) {
    StartPlaying();
    struct Case {
        int baseBPS;
        float multiplier, waSpeed, caSpeed;
        int bps;
    };
    // floor(base * m + WASpeed) + rnd(WASpeed) + rnd(CASpeed)
    const Case cases[] = {
        {5, 1.f, 0.f, 0.f, 5},   {5, 1.f, 1.5f, 0.f, 8}, {5, 1.f, 0.f, 2.5f, 7}, {5, 1.3f, 0.f, 0.f, 6},
        {5, 1.f, 0.6f, 0.9f, 5}, {3, 1.f, 0.f, 0.f, 3},  {2, 1.f, 1.f, 0.f, 4},
    };
    WeaponAbilitiesComponent weapon;
    CowAbilitiesComponent cow;
    for (const Case& c : cases) {
        weapon.waSpeed = Curve::Constant(c.waSpeed);
        cow.caSpeed = Curve::Constant(c.caSpeed);
        Equip(&weapon, &cow);
        SetFireRate(c.baseBPS, c.multiplier);
        EXPECT_EQ(shoot->CurrentBPS(), c.bps)
            << c.baseBPS << " x" << c.multiplier << " +" << c.waSpeed << " +" << c.caSpeed;
        EXPECT_FLOAT_EQ(shoot->Cooldown(), std::max(1.f / static_cast<float>(c.bps), shoot->minCooldown));
    }
    // Both records go first, so that no speed term lifts the rate above 0. The cooldown is then 1
    // / 0 in floating point, which is infinity, and taking the maximum with the shortest cooldown
    // keeps it.
    Equip(nullptr);
    SetFireRate(0);
    EXPECT_TRUE(std::isinf(shoot->Cooldown())) << "a fire rate of 0 stops fire";
}

// One beam covers 5 BPS, and each BPS above that is one extra beam somewhere in the ten slots. At
// 18 BPS there are 13 extras: one for every slot, and the remaining three at slots 0, 3 and 6. At
// 7 BPS the two extras lie five slots apart.
TEST_F(PlayerShootTest, ExtraRateBecomesBeamsSpreadOverTheMagazine) {
    StartPlaying();
    const std::pair<int, std::vector<int>> cases[] = {
        {5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  {6, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  {7, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {18, {2, 1, 1, 2, 1, 1, 2, 1, 1, 1}}, {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const auto& [bps, beams] : cases) {
        SetFireRate(bps);
        EXPECT_THAT(shoot->ExtraBeams(), ElementsAreArray(beams)) << bps << " BPS";
        EXPECT_FLOAT_EQ(shoot->Cooldown(), shoot->minCooldown) << "never faster than the per-beam limit";
    }
}

TEST_F(PlayerShootTest, AtSixBpsTheFirstVolleyOfTenHasTwoSilentBeamsHalfAnOffsetAside) {
    StartPlaying();
    SetFireRate(6);
    const float o = shoot->beamsOffset;
    // No volley has been fired yet, so this one is slot 0, where the single extra beam of 6 BPS
    // sits. The beams are compared by their place in the list, the one at positive x first.
    const Volley first = NextVolley();
    ASSERT_EQ(first.offsets.size(), 2u);
    EXPECT_NEAR(first.offsets[0], o / 2.f, 1e-4f);
    EXPECT_NEAR(first.offsets[1], -o / 2.f, 1e-4f);
    EXPECT_FALSE(first.sound) << "an even volley has no beam in the middle";
    for (int slot = 1; slot < 10; ++slot) {
        const Volley v = NextVolley();
        ASSERT_EQ(v.offsets.size(), 1u) << "slot " << slot;
        EXPECT_NEAR(v.offsets[0], 0.f, 1e-4f);
        EXPECT_TRUE(v.sound);
    }
    // Slots 0 to 9 are used up, so the eleventh volley is slot 0 again and has the extra beam once
    // more.
    EXPECT_EQ(NextVolley().offsets.size(), 2u) << "the magazine starts over";
}

TEST_F(PlayerShootTest, OddVolleysSpreadFromTheMiddle) {
    StartPlaying();
    SetFireRate(25);  // three beams at every slot
    const float o = shoot->beamsOffset;
    const Volley v = NextVolley();
    ASSERT_EQ(v.offsets.size(), 3u);
    // With an odd number one beam stays in the middle and carries the sound, and the others stand
    // a whole offset aside, not half of one as in an even volley.
    EXPECT_NEAR(v.offsets[0], 0.f, 1e-4f);
    EXPECT_NEAR(v.offsets[1], o, 1e-4f);
    EXPECT_NEAR(v.offsets[2], -o, 1e-4f);
    EXPECT_TRUE(v.sound);
    EXPECT_THAT(v.damages, ElementsAre(2, 2, 2));
}

// With a ratio of 3 a slot counts when its number divides by 3. Piercing looks at the number
// before the step, hence 0, 3, 6 and 9. Explosive looks at it after the step: slots 2, 5 and 8
// have become 3, 6 and 9, and slot 9 has wrapped round to 0, which divides by 3 too.
TEST_F(PlayerShootTest, PiercingCountsSlotsBeforeAdvancingAndExplosiveAfter) {
    StartPlaying();
    WeaponAbilitiesComponent weapon;
    weapon.waPiercingRatio = Curve::Constant(3.f);
    weapon.waExplosionRatio = Curve::Constant(3.f);
    Equip(&weapon);
    std::vector<int> piercing;
    std::vector<int> explosive;
    for (int slot = 0; slot < 10; ++slot) {
        const Volley v = NextVolley();
        if (v.piercing) piercing.push_back(slot);
        if (v.explosive) explosive.push_back(slot);
    }
    EXPECT_THAT(piercing, ElementsAre(0, 3, 6, 9));
    EXPECT_THAT(explosive, ElementsAre(2, 5, 8, 9));
}

TEST_F(PlayerShootTest, PiercingBonusReplacesTheWeaponsOwnPiercingSlots) {
    StartPlaying();
    WeaponAbilitiesComponent weapon;
    weapon.waPiercingRatio = Curve::Constant(3.f);
    Equip(&weapon);
    const Template normal = shoot->projectileTemplate;
    // The bonus returns the template it pushed out, and the caller has to keep it and hand it back
    // at the end.
    const Template replaced = shoot->ActivePiercingBonus();
    EXPECT_TRUE(replaced == normal);
    for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(NextVolley().piercing) << "slot " << slot;

    // A weapon change during the bonus is undone when the bonus hands back what it replaced.
    const Template other = PlayerBuilder::ProjectileTemplate("shot_laser", false);
    shoot->ChangeProjectile(other, {});
    shoot->DeactivePiercingBonus(replaced);
    EXPECT_TRUE(shoot->projectileTemplate == normal);
    // The four volleys of the bonus used slots 0 to 3, so the count goes on at 4. With a ratio of
    // 3 the next slot that pierces is 6.
    EXPECT_FALSE(NextVolley().piercing) << "slot 4";
    EXPECT_FALSE(NextVolley().piercing) << "slot 5";
    EXPECT_TRUE(NextVolley().piercing) << "slot 6: the weapon's own ratio applies again";
}

// Merging depends on the raw speed curve being above 0, not on its rounded value. With 0.4 each
// beam still does 1 + 1 + 0 = 2, and the three due beams leave as one shot of 6.
TEST_F(PlayerShootTest, MergedBeamsLeaveAsOneStraightProjectileWithTheirSummedDamage) {
    StartPlaying();
    WeaponAbilitiesComponent weapon;
    weapon.waDamageBySpeed = Curve::Constant(0.4f);  // rounds to 0 in the damage, but still merges
    Equip(&weapon);
    SetFireRate(25);  // three beams due at every slot
    ASSERT_EQ(shoot->Damage(), 2);
    const Volley v = NextVolley();
    ASSERT_EQ(v.damages.size(), 1u);
    EXPECT_EQ(v.damages[0], 3 * 2);
    EXPECT_NEAR(v.offsets[0], 0.f, 1e-4f);
    EXPECT_TRUE(v.sound);
}

TEST_F(PlayerShootTest, ReleasingMidCooldownThenPressingAfterItFiresOnTheNextFrame) {
    StartPlaying();
    finger->Press(ScreenAbove(0.f));
    Frame();
    ASSERT_EQ(Shots().size(), 1u) << "the first volley leaves on the first frame of the press";
    EXPECT_TRUE(shoot->IsShooting());
    EXPECT_TRUE(CowAnimator()->GetBool("Shooting"));
    EXPECT_TRUE(shoot->muzzle->ActiveSelf()) << "the muzzle flash shows while firing";
    // Five frames are about 0.08 s, so the finger lifts well inside the cooldown. The 30 frames
    // after it show that the cooldown running out fires nothing by itself, and the first shot is
    // still in view to be counted.
    Frames(5);
    finger->Release();
    Frames(30);  // well past the cooldown
    EXPECT_FALSE(shoot->muzzle->ActiveSelf());
    EXPECT_EQ(Shots().size(), 1u);
    finger->Press(ScreenAbove(0.f));
    Frame();
    EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(PlayerShootTest, VolleysLeaveAWholeNumberOfFramesApart) {
    StartPlaying();
    finger->Press(ScreenAbove(0.f));
    std::vector<long> fired;
    std::size_t count = 0;
    for (int i = 0; i < 58; ++i) {  // before the first shot leaves the view
        Frame();
        if (Shots().size() > count) fired.push_back(Time::FrameCount());
        count = Shots().size();
    }
    // The frames whose added times first reach the cooldown, plus the firing frame itself.
    long adding = 0;
    // The count is found by adding floats as the game does, because rounding decides whether the
    // sum reaches the cooldown on one frame or on the one after. A plain division could be one
    // frame off.
    for (float counter = 0.f; counter < shoot->Cooldown(); counter += Time::DeltaTime()) ++adding;
    ASSERT_GE(fired.size(), 4u);
    for (std::size_t i = 1; i < fired.size(); ++i) EXPECT_EQ(fired[i] - fired[i - 1], adding + 1);
}

TEST_F(PlayerShootTest, StreakClampsAndShowsAsAPercentage) {
    StartPlaying();
    EXPECT_FLOAT_EQ(shoot->CurrentStreakMultiplierPercentage(), 0.f);
    shoot->IncrementStreak();
    shoot->IncrementStreak();
    EXPECT_EQ(shoot->CurrentStreak(), 2);
    EXPECT_NEAR(shoot->CurrentStreakMultiplierPercentage(), 20.f, 1e-4f);
    // The streak is held between 0 and 3, so 7 becomes 3 and -2 becomes 0 instead of being
    // refused.
    shoot->SetCurrentStreak(7);
    EXPECT_EQ(shoot->CurrentStreak(), 3);
    shoot->SetCurrentStreak(-2);
    EXPECT_EQ(shoot->CurrentStreak(), 0);
    EXPECT_EQ(shoot->Damage(), 2) << "the streak does not enter the damage";
}

TEST_F(PlayerShootTest, AWeaponChangeSwapsTheMuzzleFlashAndHidesIt) {
    StartPlaying();
    const Template flash = PlayerEffects::MuzzleFlashTemplate();
    const Template shot = PlayerBuilder::ProjectileTemplate("shot_milk", false);
    const Template before = shoot->projectileTemplate;
    // ChangeProjectile() returns the template it replaced. The flash goes under the muzzle object,
    // and a single child a frame later means that no earlier flash is left beside the new one.
    EXPECT_TRUE(shoot->ChangeProjectile(shot, flash) == before);
    EXPECT_TRUE(shoot->projectileTemplate == shot);
    Frame();
    ASSERT_EQ(shoot->muzzle->ChildCount(), 1u);
    EXPECT_FALSE(shoot->muzzle->ActiveSelf());
}

TEST_F(PlayerShootTest, ShotsInFlightStopOutsideGameplayAndGoOnceUnseen) {
    StartPlaying();
    finger->Press(ScreenAbove(0.f));
    Frame();
    finger->Release();
    ASSERT_EQ(Shots().size(), 1u);
    Projectile* shot = Shots().front();
    // The handle tells a destroyed shot from one that is merely switched off. Both end up out of
    // sight, but only the second can be fired again.
    const Handle<Projectile> alive(shot);
    manager->ChangeState(EGameState::Pause);
    const float y = shot->GetTransform().Position().y;
    Frames(10);
    EXPECT_FLOAT_EQ(shot->GetTransform().Position().y, y) << "phase-bound: it stands still";
    manager->ChangeState(EGameState::Gameplay);
    Frames(150);  // up through the top of the view, then the once-a-second check
    ASSERT_TRUE(alive) << "kept for the next shot";
    EXPECT_FALSE(alive->Object().ActiveSelf()) << "back in the pool of shots";
}

}  // namespace
}  // namespace moo::test
