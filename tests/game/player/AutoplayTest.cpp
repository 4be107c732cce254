/*
 * Puts an automatic player at the controls of the real game and checks how it plays. Each turn is
 * a Step, in which it reads the scene and moves its aim, and a Frame, in which the game answers.
 * Some tests run whole levels from the menu through PlayUntil. Others place orbs by hand and read
 * AimX, switching on one human limit at a time, such as reaction time, finger speed or lapses, so
 * that its effect shows alone.
 */
#include "PlayerFixture.h"

#include "economy/EconomyTuning.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Layers.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tools/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace moo::test {
namespace {

/// An orb dropped from this high above the cow gives the perfect player time to get away, and not
/// one that reacts a quarter of a second late.
constexpr float CloseAbove = 1.75f;

class AutoplayTest : public PlayerFixture {
protected:
    /// Frames with the bot's hand on the controls until the phase is one of `phases`.
    bool PlayUntil(EGameState phases, int limit) {
        // The phase is tested before each step, so the bot does nothing more once a wanted phase
        // is reached.
        for (int i = 0; i < limit; ++i) {
            // The phases form a bit mask, so one call can wait for either of two outcomes, as with
            // EndGame | GameLost.
            if (Overlaps(manager->CurrentPhase(), phases)) return true;
            bot.Step();
            Frame();
            // Keeps the highest count over all calls in a test, as it is not reset here.
            mostOrbs = std::max(mostOrbs, scene->FindObjectsOfType<OrbBehaviour>().size());
        }
        // Tested once more, because the last frame of the loop may be the one that reached the
        // phase.
        return Overlaps(manager->CurrentPhase(), phases);
    }

    /// An orb of the play field's layer at `at`, falling by `gravity` (0: it floats where it is).
    SceneObject* AddOrb(Vector2 at, int hp, float gravity) {
        SceneObject* orb = scene->CreateObject("Orb");
        orb->SetLayer(Layers::NameToLayer("Orb"));
        orb->transform.SetPosition({at.x, at.y, 0.f});
        orb->AddComponent<Rigidbody2D>([gravity](Rigidbody2D& b) { b.SetGravityScale(gravity); });
        // This radius is the 0.4 in the distances that the tests below compare with.
        orb->AddComponent<CircleCollider2D>([](CircleCollider2D& col) { col.SetRadius(0.4f); });
        orb->AddComponent<OrbBehaviour>()->SetHp(hp);
        return orb;
    }

    /// Limits with one reaction time and a given hand, and no lapses.
    static AutoplayPlayer::HumanLimits Limits(float reaction, float fingerSpeed, float overshoot) {
        AutoplayPlayer::HumanLimits limits = AutoplayPlayer::HumanLimits::None();
        // With both ends of the range equal, the reaction time is the same whatever the seed.
        limits.reactionMin = limits.reactionMax = reaction;
        limits.fingerSpeed = fingerSpeed;
        limits.overshoot = overshoot;
        return limits;
    }

    /// How far to the side of the cow an orb too tough to shoot down, dropped onto it from `height`
    /// above, is when it comes down to the cow's height.
    float GapWhenDown(const AutoplayPlayer::HumanLimits& limits, float height) {
        // The 5000 hit points leave stepping aside as the only way out. The cow's starting height
        // is kept for the loop, which ends when the orb is 1 above it or after 300 frames. The gap
        // is then measured to where the player stands at that moment.
        StartPlaying();
        const Vector3 cow = player->transform.Position();
        SceneObject* orb = AddOrb({cow.x, cow.y + height}, 5000, 0.5f);
        AutoplayPlayer someone(1, limits);
        for (int frame = 0; frame < 300 && orb->transform.Position().y > cow.y + 1.f; ++frame) {
            someone.Step();
            Frame();
        }
        return std::abs(orb->transform.Position().x - player->transform.Position().x);
    }

    AutoplayPlayer bot;
    // The largest number of orbs seen at once while PlayUntil was running.
    std::size_t mostOrbs = 0;
};

TEST_F(AutoplayTest, WatchesTheOrbsAsTheyComeAndGoWithoutWalkingTheScene) {
    BuildLevelScene(1);
    ASSERT_TRUE(PlayUntil(EGameState::Gameplay, 120));
    std::size_t most = 0;
    for (int i = 0; i < 60 * 40 && manager->CurrentPhase() == EGameState::Gameplay; ++i) {
        bot.Step();
        Frame();
        const std::size_t inScene = scene->FindObjectsOfType<OrbBehaviour>(true).size();
        // Compared after every frame, so the bot's list may not lag behind by even one frame when
        // an orb appears, splits or is destroyed.
        ASSERT_EQ(bot.WatchedOrbs(), inScene) << "frame " << i;
        most = std::max(most, inScene);
    }
    EXPECT_GE(most, 2u) << "orbs came and split while it watched";
    // The same bot plays on until the menu is back, by which time its list has to be empty again.
    ASSERT_TRUE(PlayUntil(EGameState::MainMenu, 60 * 150));
    EXPECT_EQ(bot.WatchedOrbs(), 0u) << "every orb it watched is gone from its list";
}

TEST_F(AutoplayTest, WinsTheFirstLevelWithoutUpgradesAndGoesOnToTheNext) {
    BuildLevelScene(1);
    ASSERT_TRUE(PlayUntil(EGameState::Gameplay, 120)) << "it starts a Normal game from the menu";
    Frame();
    // These two values make sure the run really has no upgrades: 2 damage at 5 shots a second is
    // 10 hit points a second.
    ASSERT_EQ(shoot->Damage(), 2);
    ASSERT_EQ(shoot->CurrentBPS(), 5);
    // Waits for a loss as well as a win, so a lost level is reported as lost and not as one that
    // never ended.
    ASSERT_TRUE(PlayUntil(EGameState::EndGame | EGameState::GameLost, 60 * 150)) << "the level never ended";
    EXPECT_EQ(manager->CurrentPhase(), EGameState::EndGame) << "lost the first level";
    EXPECT_GE(mostOrbs, 2u) << "orbs came, split and were shot down";
    EXPECT_TRUE(PlayUntil(EGameState::MainMenu, 120));
    EXPECT_EQ(progression->NormalLevel(), 2) << "it took the win and advanced";
    EXPECT_TRUE(scene->FindObjectsOfType<OrbBehaviour>().empty());
}

TEST_F(AutoplayTest, ShootsWhatItCanKillInTimeAndStepsAsideFromWhatItCannot) {
    StartPlaying();
    struct Case {
        int hp;
        bool underIt;
    };
    // With 1 hit point the orb is worth standing under. With 5000 the aim must be at least 0.85
    // from x = 0.3, so at -0.55 or less, or at 1.15 or more.
    for (const Case c : {Case{1, true}, Case{5000, false}}) {
        SceneObject* orb = AddOrb({0.3f, 3.f}, c.hp, 0.3f);
        Frames(35);  // grown to its full size
        // A new player for each case, so nothing remembered from the first orb can affect the
        // second.
        AutoplayPlayer perfect(0, AutoplayPlayer::HumanLimits::None());
        perfect.Step();
        if (c.underIt)
            EXPECT_NEAR(perfect.AimX(), orb->transform.Position().x, 0.05f) << "hp " << c.hp;
        else
            EXPECT_GE(std::abs(perfect.AimX() - 0.3f), 0.4f + 0.45f) << "hp " << c.hp;
        // The frame lets the removal take effect, so the next case has only its own orb in the
        // scene.
        scene->Destroy(orb);
        Frame();
    }
}

TEST_F(AutoplayTest, AnOrbWithNonFiniteMotionIsLeftOutAndTheOthersStillSteer) {
    StartPlaying();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<SceneObject*> orbs;
    for (const Vector2 velocity : {Vector2{0.f, nan}, Vector2{inf, -1.f}, Vector2{0.f, 0.f}}) {
        SceneObject* orb = scene->CreateObject("Orb");
        orb->SetLayer(Layers::NameToLayer("Orb"));
        // The velocity serves here only to tell the orbs apart: the one at rest goes to 0.3 and
        // the two that will get broken values go to -1.5. NaN is not equal to 0, so the first orb
        // lands there as well.
        orb->transform.SetPosition({velocity.x == 0.f && velocity.y == 0.f ? 0.3f : -1.5f, 3.f, 0.f});
        orb->AddComponent<Rigidbody2D>([](Rigidbody2D& b) { b.SetGravityScale(0.3f); });
        orb->AddComponent<CircleCollider2D>([](CircleCollider2D& col) { col.SetRadius(0.4f); });
        orb->AddComponent<OrbBehaviour>()->SetHp(1);
        orbs.push_back(orb);
    }
    Frames(35);  // grown to their full size
    // Set only after the orbs have grown, and no frame follows, so the physics never integrates
    // these values and just the bot's own reading of them is tested.
    orbs[0]->GetComponent<Rigidbody2D>()->SetVelocity({0.f, nan});
    orbs[1]->GetComponent<Rigidbody2D>()->SetVelocity({inf, -1.f});
    AutoplayPlayer perfect(0, AutoplayPlayer::HumanLimits::None());
    perfect.Step();  // must return
    EXPECT_TRUE(std::isfinite(perfect.AimX()));
    // The aim has to be at 0.3 and not at -1.5, which shows that the broken orbs do not draw it
    // away.
    EXPECT_NEAR(perfect.AimX(), orbs[2]->transform.Position().x, 0.05f) << "it still goes for the orb it can read";
}

TEST_F(AutoplayTest, EachRunDrawsItsReactionTimeFromItsSeedWithinAPlayersRange) {
    const AutoplayPlayer::HumanLimits human;
    std::set<float> drawn;
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        const AutoplayPlayer one(seed);
        const AutoplayPlayer again(seed);
        // Exact equality is right for these floats, as the same seed has to repeat the same draw.
        EXPECT_EQ(one.ReactionSeconds(), again.ReactionSeconds()) << "seed " << seed;
        EXPECT_GE(one.ReactionSeconds(), human.reactionMin) << "seed " << seed;
        EXPECT_LE(one.ReactionSeconds(), human.reactionMax) << "seed " << seed;
        drawn.insert(one.ReactionSeconds());
    }
    // The set drops repeats, so at least five of the eight seeds must give different times.
    EXPECT_GT(drawn.size(), 4u) << "the seeds give runs of their own";
}

TEST_F(AutoplayTest, ItActsOnWhatItSawAReactionTimeAgo) {
    StartPlaying();
    SceneObject* orb = AddOrb({2.f, 2.f}, 5000, 0.f);  // floating, far to the side: it walks under it
    Frames(35);
    const float start = player->transform.Position().x;
    // An instant finger without overshoot leaves the reaction time as the only delay. At 60 frames
    // a second 0.25 s is 15 frames, so after 14 the aim must not have moved, and after 17 it must
    // be at the orb.
    AutoplayPlayer slow(1, Limits(0.25f, std::numeric_limits<float>::infinity(), 0.f));
    for (int frame = 0; frame < 14; ++frame) {  // 0.23 s
        slow.Step();
        Frame();
        ASSERT_NEAR(slow.AimX(), start, 1e-4f) << "frame " << frame << ": it has not seen the orb yet";
    }
    for (int frame = 0; frame < 3; ++frame) {
        slow.Step();
        Frame();
    }
    EXPECT_NEAR(slow.AimX(), orb->transform.Position().x, 0.1f) << "a reaction time on, it goes for the orb";
}

TEST_F(AutoplayTest, ItsFingerSlidesAtAHandsPaceAndOvershootsALongMove) {
    StartPlaying();
    SceneObject* orb = AddOrb({2.f, 2.f}, 5000, 0.f);
    Frames(35);
    const float speed = 6.f;
    // With no reaction time the finger's speed is what slows the move. At 6 units a second it
    // covers 0.1 in a frame, and 120 frames leave room for 12 units, enough to go past the spot
    // and come back.
    AutoplayPlayer hand(1, Limits(0.f, speed, 0.2f));
    float last = player->transform.Position().x;
    float furthest = last;
    for (int frame = 0; frame < 120; ++frame) {
        hand.Step();
        Frame();
        ASSERT_LE(std::abs(hand.AimX() - last), speed / 60.f + 1e-4f) << "frame " << frame;
        last = hand.AimX();
        // The last position alone would hide the overshoot, so the furthest point to the right is
        // kept too. The orb lies on that side.
        furthest = std::max(furthest, last);
    }
    const float spot = orb->transform.Position().x;
    EXPECT_GT(furthest, spot + 0.05f) << "it went past the spot";
    EXPECT_NEAR(last, spot, 0.05f) << "and came back to it";
}

TEST_F(AutoplayTest, ItsAttentionLapsesNowAndThenAndTheFingerWaitsMeanwhile) {
    StartPlaying();
    SceneObject* orb = AddOrb({2.f, 2.f}, 5000, 0.f);
    Frames(35);
    // Without reaction time or finger speed in the way, an aim that stays still can only mean a
    // lapse.
    AutoplayPlayer::HumanLimits limits = Limits(0.f, std::numeric_limits<float>::infinity(), 0.f);
    limits.lapseEvery = 1.f;
    limits.lapseSeconds = 0.5f;
    AutoplayPlayer dreamer(3, limits);
    // The condition itself steps the bot, so it must run once for each frame. It stops at the
    // first step that finds the bot lapsing.
    ASSERT_TRUE(FramesUntil(
        [&] {
            dreamer.Step();
            return dreamer.Lapsing();
        },
        60 * 20))
        << "no lapse in 20 s";
    const float held = dreamer.AimX();
    // Moved to the other side during the lapse: a bot that was still watching would jump there in
    // its next step.
    orb->transform.SetPosition({-2.f, 2.f, 0.f});
    int lapsed = 0;
    for (; lapsed < 60; ++lapsed) {
        Frame();
        dreamer.Step();
        if (!dreamer.Lapsing()) break;
        ASSERT_EQ(dreamer.AimX(), held) << "frame " << lapsed << " of the lapse";
    }
    // Half of 0.5 s is 15 frames. The bound of 10 leaves some slack for the step already spent on
    // finding the lapse and for rounding.
    EXPECT_GE(lapsed, 10) << "a lapse lasts at least half its longest";
    EXPECT_NEAR(dreamer.AimX(), -2.f, 0.1f) << "back from it, it sees where the orb went";
}

TEST_F(AutoplayTest, ThePerfectPlayerGetsFromUnderAnOrbDroppingCloseAbove) {
    // The orb has only 0.75 to fall, from 1.75 to 1 above the cow, and in that time the gap has to
    // reach 0.85.
    EXPECT_GE(GapWhenDown(AutoplayPlayer::HumanLimits::None(), CloseAbove), 0.4f + 0.45f);
}

TEST_F(AutoplayTest, WithAPlayersReactionAndHandTheSameOrbHitsIt) {
    // The same drop with 0.25 s lost before the first move. Covering 0.85 at 12 units a second
    // takes about 0.07 s more, so some 0.32 s in all, which is too late.
    EXPECT_LT(GapWhenDown(Limits(0.25f, 12.f, 0.1f), CloseAbove), 0.4f + 0.45f);
}

TEST_F(AutoplayTest, InTheMenuItSpendsByItsRuleBeforeItPlays) {
    BuildLevelScene(1);
    bot.framesBeforeAction = 1;
    // The coins of the first damage and fire-rate levels, and the gems of a revive and one boost and a bit:
    // the two upgrades first, then one boost once the coins are spent, keeping the revive's gems.
    const ShopTuning& shop = EconomyTuning::Shared().shop;
    // Read before the bot buys anything, so these are the prices of the first level of each
    // upgrade.
    const int firstLevels = progression->DamageMultiplierUpgradeCost() + progression->RatioMultiplierUpgradeCost();
    wallet->SetFreeCurrency(firstLevels);
    // One gem short of a second boost. If a revive cost 10 and a boost 5 it would start with 19:
    // one boost leaves 14, and another would leave 9, less than the revive needs.
    wallet->SetPremiumCurrency(shop.reviveGems + 2 * shop.damageBoost.gems - 1);
    ASSERT_TRUE(PlayUntil(EGameState::Gameplay, 600));
    EXPECT_EQ(wallet->FreeCurrency(), 0);
    EXPECT_EQ(wallet->PremiumCurrency(), shop.reviveGems + shop.damageBoost.gems - 1);
    // The 1 is the level bought with coins and the rest comes from the boost. The fire rate stays
    // at its one bought level.
    EXPECT_EQ(progression->ProgressionData().damageLevel, 1 + shop.damageBoost.steps)
        << "the boost goes to the upgrade that does not lead";
    EXPECT_EQ(progression->ProgressionData().weaponRatioLevel, 1);
}

TEST_F(AutoplayTest, AfterALossItGoesBackToTheMenuWithoutAdvancing) {
    BuildLevelScene(1);
    ASSERT_TRUE(PlayUntil(EGameState::Gameplay, 120));
    // The loss is forced, so the test does not depend on how well the bot plays.
    manager->ChangeState(EGameState::GameLost);
    EXPECT_TRUE(PlayUntil(EGameState::MainMenu, 120));
    EXPECT_EQ(progression->NormalLevel(), 1);
    EXPECT_FALSE(shoot->IsShooting()) << "the finger is lifted between levels";
}

}  // namespace
}  // namespace moo::test
