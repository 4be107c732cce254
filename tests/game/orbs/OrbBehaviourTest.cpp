/*
 * Hits orbs in a small running scene and checks what follows: hit points, children, colours,
 * explosions, coins and progress. Cases equip a weapon or cow through the manager, make orbs
 * directly with chosen hit points, call Damage and then read the orbs back from the scene. The
 * ability components belong to the fixture and are handed over by pointer, so a case changes them
 * in place. Some checks run straight after the call and others after a frame, and that difference
 * is part of what they test.
 */
#include "OrbFixture.h"

#include "bonuses/CoinBehaviour.h"
#include "core/ComfortSettings.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "orbs/HitPointPalette.h"
#include "platform/storage/StoredSettings.h"
#include "ui/UIManager.h"

namespace moo::test {
namespace {

class OrbBehaviourTest : public OrbFixture {
protected:
    // Starting the scene also clears the weapon and cow data, so a case has no abilities until it
    // asks for them.
    void SetUp() override { StartOrbScene(); }

    // A constant curve gives the same bonus wherever it is evaluated, so the level does not affect
    // the expected damage. The data points at the fixture's own component, which the fixture keeps
    // until after the scene is gone.
    void UseWeapon(float orbBonusDamage) {
        weapon.waOrbBonusDamage = Curve::Constant(orbBonusDamage);
        SkinManager::WeaponData data;
        data.abilities = &weapon;
        manager->SetCurrentWeaponData(data);
    }
    void UseCow(float explosionRadius) {
        cow.caExplosionRadius = Curve::Constant(explosionRadius);
        SkinManager::PlayerData data;
        data.abilities = &cow;
        manager->SetCurrentCowData(data);
    }
};

TEST_F(OrbBehaviourTest, ChildrenTakeHalfTheParentsMaximumNotItsRemainder) {
    const Template child = OrbTemplate({.name = "Child"});
    // Pairs of parent maximum and child hit points. Half is rounded down, so 7 gives 3, but a
    // child has at least 1, so a parent of 1 still gives children of 1.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {7, 3}};
    for (auto [parentMax, childHp] : cases) {
        OrbBehaviour* parent =
            MakeOrb({.name = "Parent", .child = child, .spawnForces = {{-1.f, 2.f}, {1.f, 2.f}}}, parentMax);
        if (parentMax > 1) parent->Damage(1);  // the remainder must not matter
        // A hit of the full maximum kills whether or not a point was lost before.
        parent->Damage(parentMax);
        Frame();
        std::vector<int> hps;
        for (OrbBehaviour* orb : Orbs()) {
            EXPECT_EQ(orb->Object().Name(), "Child");
            hps.push_back(orb->Hp());
            // Orbs() returns its own vector, so destroying here does not disturb the loop.
            // Children left alive would be counted in the next case.
            scene->Destroy(&orb->Object());
        }
        // Two spawn forces make two children.
        EXPECT_EQ(hps, (std::vector<int>{childHp, childHp})) << "parent maximum " << parentMax;
        Frame();
    }
}

TEST_F(OrbBehaviourTest, OneHitPointShowsTheLowColourWhateverTheMaximum) {
    struct Case {
        int max;
        int damage;
        float fraction;  // of the blend, when not exactly 1 hit point
        bool lowColour;
    };
    // At 1 hit point the low colour is exact: 10 - 9 is not blended at 0.1. With 2 of 10 left the
    // blend is at 0.2, and a full orb has the maximum colour.
    const Case cases[] = {{10, 9, 0.f, true}, {1000, 999, 0.f, true}, {10, 8, 0.2f, false}, {10, 0, 1.f, false}};
    for (const Case& c : cases) {
        OrbBehaviour* orb = MakeOrb({}, c.max);
        orb->hpMaxMaxColor = Color{1.f, 0.f, 0.f, 1.f};
        orb->hpMinColor = Color{0.f, 1.f, 0.f, 1.f};
        // MakeOrb set the hit points before these colours were given. Setting them again lets the
        // undamaged case show the new colours too.
        orb->SetHp(c.max);
        if (c.damage > 0) orb->Damage(c.damage);
        const Color expected =
            c.lowColour ? orb->hpMinColor : Color::Lerp(orb->hpMinColor, orb->hpMaxMaxColor, c.fraction);
        EXPECT_EQ(orb->CurrentColor(), expected) << c.max << " - " << c.damage;
        EXPECT_EQ(orb->GetDamageColor(), expected);
        EXPECT_EQ(orb->Object().GetComponentInChildren<WorldText>()->text, std::to_string(c.max - c.damage));
    }
}

class ColourBlindOrbTest : public OrbBehaviourTest {
protected:
    // The choice is stored: it must not reach the next case.
    void TearDown() override { StoredSettings::DeleteKey(ComfortSettings::Key(EComfortOption::ColourBlindOrbs)); }

    /// A tinted orb with its shape cue beside the number.
    OrbBehaviour* TintedOrb(int max) {
        OrbBehaviour* orb = MakeOrb({}, max);
        orb->hpMaxMaxColor = Color{1.f, 0.f, 0.f, 1.f};
        orb->hpMinColor = Color{0.f, 1.f, 0.f, 1.f};
        // The orb template has a label but no cue, so one is added here. It starts inactive, so a
        // cue seen later was switched on by the orb.
        SceneObject* cue = orb->Object().CreateChild("HP Cue");
        orb->hpCue = cue->AddComponent<SpriteRenderer>([](SpriteRenderer& r) { r.size = {0.3f, 0.3f}; });
        cue->SetActive(false);
        orb->SetHp(max);
        return orb;
    }
};

TEST_F(ColourBlindOrbTest, EachBandShowsItsSafeColourAndShapeAndTheChoiceTakesHoldAtOnce) {
    struct Case {
        int damage;
        int band;
    };
    // With a maximum of 10, damage of 3, 5 and 7 leaves 0.7, 0.5 and 0.3, which are bands 3, 2 and
    // 1. Damage of 9 leaves the last hit point, band 0.
    for (const Case& c : {Case{0, 4}, Case{3, 3}, Case{5, 2}, Case{7, 1}, Case{9, 0}}) {
        OrbBehaviour* orb = TintedOrb(10);
        if (c.damage > 0) orb->Damage(c.damage);
        // Kept to prove that switching the option off brings back exactly the same colour.
        const Color gradient = orb->CurrentColor();
        SceneObject& cue = orb->hpCue->Object();
        EXPECT_FALSE(cue.ActiveSelf()) << "no cue until it is chosen";

        // No frame runs between the change and the checks: a live orb must follow the option at
        // once, in both directions.
        ComfortSettings::Set(EComfortOption::ColourBlindOrbs, true);
        EXPECT_EQ(orb->CurrentColor(), HitPointPalette::Colour(c.band)) << "damage " << c.damage;
        EXPECT_TRUE(cue.ActiveSelf());
        EXPECT_EQ(orb->hpCue->sprite, HitPointPalette::CueArt(c.band));
        EXPECT_LT(cue.transform.LocalPosition().x, 0.f) << "beside the number, on its left";
        EXPECT_EQ(orb->Object().GetComponentInChildren<WorldText>()->text, std::to_string(10 - c.damage));

        ComfortSettings::Set(EComfortOption::ColourBlindOrbs, false);
        EXPECT_EQ(orb->CurrentColor(), gradient);
        EXPECT_FALSE(cue.ActiveSelf());
        scene->Destroy(&orb->Object());
        Frame();
    }
}

TEST_F(ColourBlindOrbTest, AnUntintedOrbKeepsItsLookAndItsWord) {
    OrbBehaviour* orb = MakeOrb({}, 6);
    // Equal end colours mean that hit points do not tint this orb, so the palette must leave it
    // alone.
    orb->hpMaxMaxColor = orb->hpMinColor = Color::White();
    orb->SetHp(6);
    WorldText* label = orb->Object().GetComponentInChildren<WorldText>();
    // Written after SetHp, so only the change of option could replace the word with a number.
    label->text = "?";
    ComfortSettings::Set(EComfortOption::ColourBlindOrbs, true);
    EXPECT_EQ(orb->CurrentColor(), Color::White());
    EXPECT_EQ(label->text, "?");
}

TEST_F(OrbBehaviourTest, SpecialOrbsTakeTheWeaponsRoundedBonus) {
    struct Case {
        const char* name;
        float bonus;
        bool hasWeapon;
        int lost;
    };
    // The bonus is rounded and added to a hit of 5: 2.6 becomes 3 and costs 8, 2.5 becomes 2 and
    // costs 7, 3.5 becomes 4 and costs 9. The orbs differ only in name, so the name decides who
    // takes the bonus.
    const Case cases[] = {{"OrbBigSpecial", 2.6f, true, 8},
                          {"OrbBigSpecial", 2.5f, true, 7},  // halves to even
                          {"OrbBigSpecial", 3.5f, true, 9},
                          {"OrbBigSpecial", 0.f, false, 5},  // no ability component
                          {"OrbBig", 2.6f, true, 5}};
    for (const Case& c : cases) {
        if (c.hasWeapon)
            UseWeapon(c.bonus);
        else
            manager->SetCurrentWeaponData({});
        // 100 hit points outlast every hit here, so the loss can be read from a living orb.
        OrbBehaviour* orb = MakeOrb({.name = c.name}, 100);
        orb->Damage(5);
        EXPECT_EQ(100 - orb->Hp(), c.lost) << c.name << " " << c.bonus;
    }
}

TEST_F(OrbBehaviourTest, TheExplosionHurtsNeighboursByTheWholeKillingHit) {
    UseWeapon(2.6f);
    UseCow(1.5f);
    OrbBehaviour* dying = MakeOrb({.name = "OrbSpecial"}, 4, {0.f, 0.f, 0.f});
    OrbBehaviour* near = MakeOrb({}, 20, {1.f, 0.f, 0.f});
    OrbBehaviour* far = MakeOrb({}, 20, {3.f, 0.f, 0.f});
    Frame();           // the bodies join the world
    // The neighbour at distance 1 is inside the radius of 1.5 and loses all 8, from 20 to 12,
    // although the dying orb had only 4 left. The one at distance 3 is out of reach.
    dying->Damage(5);  // 5 + 3 for the special orb
    EXPECT_EQ(near->Hp(), 12);
    EXPECT_EQ(far->Hp(), 20);
}

TEST_F(OrbBehaviourTest, DeathDropsCountsAndAdvancesTheBarsOnlyWhenAsked) {
    // One coin kind and a pattern of one coin: a burst is one coin.
    wallet->dropPool.coinTypes = {
        {Template("Coin", [](SceneObject& root) { root.AddComponent<CoinBehaviour>(); }), {}}};
    wallet->dropPool.drops = {{{0}}};
    ui->InitProgressionBars(10);
    OrbBehaviour* counted = MakeOrb({}, 1);
    counted->dropCoins = true;
    counted->incrementProgression = true;
    counted->weight = 3;
    OrbBehaviour* plain = MakeOrb({}, 1);
    counted->Damage(1);
    plain->Damage(1);
    plain->Damage(1);  // already dead: ignored
    EXPECT_EQ(scene->FindObjectsOfType<CoinBehaviour>().size(), 1u);
    // Only the orb with incrementProgression moves the bar, by its weight of 3. Both deaths count
    // as destroyed orbs, and the extra hit on the dead one adds nothing.
    EXPECT_EQ(BarValue(), 3);
    EXPECT_EQ(progression->ProgressionData().destroyedOrbs, 2);
    EXPECT_TRUE(Orbs().empty());  // both read as gone at once
}

TEST_F(OrbBehaviourTest, AnOrbFallingOutOfTheWorldComesBackAtTheTop) {
    OrbBehaviour* orb = MakeOrb({}, 3, {2.f, -69.f, 0.25f});
    Frame();
    EXPECT_EQ(orb->GetTransform().Position().y, -69.f);
    orb->GetTransform().SetPosition({2.f, -70.5f, 0.25f});
    // The new x is only held to a range around the centre, so the fall is repeated to sample it.
    // The height becomes 70 and the depth is kept.
    for (int i = 0; i < 20; ++i) {
        orb->GetTransform().SetPosition({2.f, -70.5f, 0.25f});
        Frame();
        const Vector3 p = orb->GetTransform().Position();
        EXPECT_LE(std::abs(p.x), 0.5f);
        EXPECT_EQ(p.y, 70.f);
        EXPECT_EQ(p.z, 0.25f);
    }
}

TEST_F(OrbBehaviourTest, BothDropAbilitiesStillMakeOneBonusChild) {
    BonusManager bonuses;
    bonuses.avaiableBonuses = {BonusEntry(BonusManager::EBonusType::CoinPack),
                               BonusEntry(BonusManager::EBonusType::Piercing)};
    // The manager holds a pointer to a local object, so it is cleared at the end of the case.
    manager->bonus = &bonuses;
    weapon.waDropBonus = Curve::Constant(1.f);
    cow.caDropBonus = Curve::Constant(1.f);
    SkinManager::WeaponData w;
    w.abilities = &weapon;
    manager->SetCurrentWeaponData(w);
    SkinManager::PlayerData p;
    p.abilities = &cow;
    manager->SetCurrentCowData(p);
    manager->spawnerTemplates[0] = Template("Saucer", [](SceneObject& root) {
        root.AddComponent<SpawnerBehaviour>([](SpawnerBehaviour& s) {
            // The bonus kind has probability 0 and 9 hit points of its own. A bonus child with 4
            // therefore shows that the split sets its hit points.
            s.orbDatas = {Kind({.name = "Regular"}, 1.f), Kind({.name = "BonusOrb"}, 0.f, 9, true)};
        });
        root.CreateChild("Model")->AddComponent<UFOModelKeeper>();
    });
    manager->StartGame(0);
    Frame();  // the spawner finds its bonus kind when it first runs

    OrbBehaviour* parent = MakeOrb({.name = "Parent",
                                    .child = OrbTemplate({.name = "Child"}),
                                    .spawnForces = {{-1.f, 1.f}, {0.f, 1.f}, {1.f, 1.f}}},
                                   8);
    parent->Damage(8);
    int bonusChildren = 0;
    int normalChildren = 0;
    for (OrbBehaviour* orb : Orbs()) {
        if (orb->Object().Name() == "BonusOrb") ++bonusChildren;
        if (orb->Object().Name() == "Child") ++normalChildren;
        EXPECT_EQ(orb->Hp(), 4);  // the split's hit points, also for the bonus child
    }
    // Three spawn forces make three children. With both drop curves at 1, one of them is replaced
    // by the bonus orb and the other two stay normal.
    EXPECT_EQ(bonusChildren, 1);
    EXPECT_EQ(normalChildren, 2);
    manager->bonus = nullptr;
}

}  // namespace
}  // namespace moo::test
