/*
 * Follows bonuses through a pool that hands an entry out, takes it off its list and lists it again
 * once the bonus is used up. The fixture puts its own pool into the manager and gives the player
 * two distinct projectile templates, so that a running piercing effect shows in which one is
 * loaded. Drop takes a bonus out and activates it, PickUp starts its effect, and the end of the
 * effect, its sound or a scene reset brings it back. Each test fills the list of available bonuses
 * itself.
 */
#include "game/core/GameFlowFixture.h"

#include "bonuses/BonusManager.h"
#include "bonuses/CoinPackBonus.h"
#include "bonuses/PiercingShotBonus.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace moo::test {
namespace {

using E = BonusManager::EBonusType;

class BonusPoolTest : public GameFlowFixture {
protected:
    void SetUp() override {
        StartGameScene();
        // The manager only points at the pool, which stays owned by the fixture.
        manager->bonus = &pool;
        Shoot().projectileTemplate = Template("Shot", [](SceneObject&) {});
        Shoot().piercingProjectile = Template("PiercingShot", [](SceneObject&) {});
    }

    /// A piercing bonus of `duration` seconds whose end sound lasts `soundLength` seconds.
    static BonusManager::BonusData Piercing(float duration, double soundLength) {
        BonusManager::BonusData entry;
        entry.bonusType = E::Piercing;
        entry.bonusTemplate = Template("PiercingBonus", [=](SceneObject& root) {
            root.CreateChild("Model");
            // Built before the bonus component, whose initializer copies this pointer.
            auto* ends = root.CreateChild("Ends")->AddComponent<AudioSource>(
                [=](AudioSource& a) { a.clip = AudioClip::Silent("end", soundLength); });
            root.AddComponent<PiercingShotBonus>([=](PiercingShotBonus& b) {
                b.bonusType = E::Piercing;
                b.duration = duration;
                b.disableAudioSource = ends;
            });
        });
        return entry;
    }
    /// Hands out a bonus of the kind and drops it on the field, as a dying bonus orb does.
    DropBonus* Drop(E kind) {
        SceneObject* bonus = pool.InstantiateBonus(kind);
        // Null when no entry of the kind is left, so tests assert the result before they use it.
        if (bonus == nullptr) return nullptr;
        bonus->SetActive(true);
        return bonus->GetComponent<DropBonus>();
    }
    PlayerShoot& Shoot() { return *manager->Player()->GetComponent<PlayerShoot>(); }

    BonusManager pool;
};

TEST_F(BonusPoolTest, AKindWithOneEntryIsNeverOutTwice) {
    pool.avaiableBonuses = {Piercing(5.f, 0.5)};
    std::vector<E> spawned;
    pool.OnSpawnEvent.Add([&](E kind) { spawned.push_back(kind); });
    // Takes the only entry off the list. Later requests find nothing and, as the list of events at
    // the end shows, raise no spawn event.
    ASSERT_NE(pool.InstantiateBonus(E::Piercing), nullptr);
    EXPECT_FALSE(pool.IsAvaiableBonus(E::Piercing));
    EXPECT_EQ(pool.InstantiateBonus(E::Piercing), nullptr);
    EXPECT_EQ(pool.InstantiateBonus(E::Null), nullptr);  // an empty pool hands out nothing
    EXPECT_EQ(spawned, std::vector<E>{E::Piercing});
}

TEST_F(BonusPoolTest, AReturnedBonusIsListedAsItselfWithWeightOne) {
    BonusManager::BonusData rare = BonusEntry(E::CoinPack);
    rare.randomSpawnProbabilityCurve = Curve::Constant(0.1f);
    pool.avaiableBonuses = {rare, BonusEntry(E::Invincibility)};
    EXPECT_FLOAT_EQ(pool.avaiableBonuses[0].RandomSpawnProbability(), 0.1f);
    // Taking the pack out leaves one entry. The return appends a new one, which is why the count
    // is two again and the pack is looked for at the back.
    DropBonus* pack = Drop(E::CoinPack);
    ASSERT_NE(pack, nullptr);
    pack->PickUp();  // a coin pack goes back in the frame of its pickup
    ASSERT_EQ(pool.AvaiableBonuses(), 2);
    // A reference into the vector, good only until the list changes.
    const BonusManager::BonusData& back = pool.avaiableBonuses.back();
    EXPECT_TRUE(back.instantiated);
    EXPECT_TRUE(back.bonusObject.Same(&pack->Object()));
    EXPECT_EQ(back.BonusType(), E::CoinPack);
    // The entry made on return does not keep the curve of the first one, so its weight goes from
    // 0.1 to 1.
    EXPECT_FLOAT_EQ(back.RandomSpawnProbability(), 1.f);
    EXPECT_FALSE(pack->Object().ActiveSelf());
    pool.AddAvaiableBonus(pack->Object());  // listed once only
    EXPECT_EQ(pool.AvaiableBonuses(), 2);
    // Handed out again, the live object itself comes back, whole.
    EXPECT_EQ(pool.InstantiateBonus(E::CoinPack), &pack->Object());
}

TEST_F(BonusPoolTest, ATimedBonusEndsOnTimeAndReturnsWhenItsSoundHasPlayed) {
    pool.avaiableBonuses = {Piercing(1.f, 0.5)};
    manager->StartGame(0);
    // A copy, because picking the bonus up overwrites the player's template and the test needs the
    // earlier one to compare with.
    const Template normal = Shoot().projectileTemplate;
    ASSERT_NE(normal, Shoot().piercingProjectile);
    DropBonus* bonus = Drop(E::Piercing);
    ASSERT_NE(bonus, nullptr);
    bonus->PickUp();
    EXPECT_EQ(Shoot().projectileTemplate, Shoot().piercingProjectile);
    // The counts suit frames of a sixtieth of a second. After 55 the one second effect still runs,
    // after 65 it is over, and the half second sound ends at about 90, so the bonus is still out
    // at 65 and back at 100.
    StepFrames(55);
    EXPECT_EQ(Shoot().projectileTemplate, Shoot().piercingProjectile);
    StepFrames(10);  // past one second: the shots are normal again
    EXPECT_EQ(Shoot().projectileTemplate, normal);
    EXPECT_FALSE(pool.IsAvaiableBonus(E::Piercing));  // its end sound still plays
    StepFrames(35);
    EXPECT_TRUE(pool.IsAvaiableBonus(E::Piercing));
}

TEST_F(BonusPoolTest, AResetEndsTimedBonusesInNormalModeOnly) {
    // Thirty seconds, so that the effect cannot run out by itself during the test.
    pool.avaiableBonuses = {Piercing(30.f, 0.5)};
    manager->StartGame(0);
    manager->SetGameMode(GameManager::EGameMode::Endless);
    auto* bonus = dynamic_cast<TemporaryBonus*>(Drop(E::Piercing));
    ASSERT_NE(bonus, nullptr);
    bonus->PickUp();
    bonus->Reset();  // as an Endless chaining does
    EXPECT_TRUE(bonus->EffectRunning());
    EXPECT_FALSE(pool.IsAvaiableBonus(E::Piercing));
    // The mode has to be Normal by the time the reset reaches the bonus, since the call above
    // showed that a reset in Endless leaves the effect running.
    manager->BackToMainMenu();  // back to Normal, and the scene is reset
    EXPECT_FALSE(bonus->EffectRunning());
    // No frame has been stepped since, so a reset returns the bonus without waiting for its half
    // second end sound.
    EXPECT_TRUE(pool.IsAvaiableBonus(E::Piercing));
    EXPECT_NE(Shoot().projectileTemplate, Shoot().piercingProjectile);
}

TEST_F(BonusPoolTest, ABonusOrbWhoseBonusIsOutRemovesItself) {
    pool.avaiableBonuses = {BonusEntry(E::CoinPack)};
    // A handle turns false once its object is destroyed, which lets the test ask about an orb that
    // may be gone.
    const Handle<SceneObject> carrier = scene->CreateObject("BonusOrb");
    // The pool holds no piercing entry, so this orb can get nothing to carry. The unforced one
    // below takes the coin pack.
    carrier->AddComponent<BonusOrbBehaviour>()->SetForcedBonusType(E::Piercing);
    const Handle<SceneObject> lucky = scene->CreateObject("BonusOrb");
    auto* luckyOrb = lucky->AddComponent<BonusOrbBehaviour>();
    StepFrame();
    EXPECT_FALSE(carrier);
    ASSERT_TRUE(lucky);
    ASSERT_NE(luckyOrb->BonusObject(), nullptr);
    // Fetched before the orb dies, because the orb may not be asked for it afterwards.
    SceneObject* carried = luckyOrb->BonusObject();
    EXPECT_FALSE(carried->ActiveSelf());  // inactive until the orb dies
    luckyOrb->SetHp(3);
    luckyOrb->Damage(3);
    EXPECT_TRUE(carried->ActiveSelf());  // released where the orb was
}

}  // namespace
}  // namespace moo::test
