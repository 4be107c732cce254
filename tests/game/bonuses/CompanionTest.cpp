// The companion cow: where it comes in, how it blinks out, its gun, and its loss on contact.

#include "game/player/PlayerFixture.h"

#include "bonuses/CompanionBehaviour.h"
#include "bonuses/CompanionBonus.h"
#include "bonuses/CompanionDropMovement.h"
#include "bonuses/CompanionShoot.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "scene/CompanionBuilder.h"

#include <algorithm>

namespace moo::test {
namespace {

// The fixture for the cases below. TakeCompanion fills the four pointers at the bottom, so a case
// reads them only after calling it. They belong to the current scene: a case that replaces the
// scene must take a companion again before it uses them.
class CompanionTest : public PlayerFixture {
protected:
    /// Play under way and a companion bonus of that duration taken.
    void TakeCompanion(float duration, float playerX = 0.f) {
        StartPlaying();
        // The player is placed before the bonus is taken, because the companion's side is chosen
        // from the player's x at the pick-up.
        player->transform.SetPosition({playerX, player->transform.Position().y, 0.f});
        Frame();
        bonus = scene->CreateObject("Companion Bonus")->AddComponent<CompanionBonus>([duration](CompanionBonus& b) {
            b.duration = duration;
            b.companionTemplate = CompanionBuilder::CompanionTemplate();
        });
        bonus->PickUp();
        companion = bonus->Companion();
        // A fatal assertion compiles only in a function returning void, so the helper hands its
        // results over through the fields instead of returning them.
        ASSERT_NE(companion, nullptr);
        behaviour = companion->GetComponent<CompanionBehaviour>();
        gun = companion->GetComponent<CompanionShoot>();
    }
    // Both conditions are needed: a blink hides the companion while its object stays active, and
    // the end of the bonus switches the object itself off.
    bool Visible() const { return companion->ActiveInHierarchy() && behaviour->IsShown(); }
    /// The seconds from now at which the companion went from shown to hidden, over `seconds`.
    std::vector<float> BlinksOver(float seconds) {
        std::vector<float> hides;
        bool was = Visible();
        // One frame counts as 1/60 s, so 4.9 s makes 294 frames. The count starts at 1 because the
        // state is read after the frame has run.
        for (int f = 1; f <= static_cast<int>(seconds * 60.f); ++f) {
            Frame();
            // Only the step from shown to hidden is noted. A companion hidden when the count
            // begins adds nothing until it has been shown once.
            if (was && !Visible()) hides.push_back(static_cast<float>(f) / 60.f);
            was = Visible();
        }
        return hides;
    }

    CompanionBonus* bonus = nullptr;
    SceneObject* companion = nullptr;
    CompanionBehaviour* behaviour = nullptr;
    CompanionShoot* gun = nullptr;
};

TEST_F(CompanionTest, ComesInOnTheSideThatFacesTheNearerWall) {
    // The companion stands one unit to the side of the player: 1.2 gives 2.2 and -1.5 gives -2.5.
    // At the centre neither wall is nearer, and the left side is taken, giving -1.
    for (const auto& [playerX, expected] : {std::pair{1.2f, 2.2f}, std::pair{0.f, -1.f}, std::pair{-1.5f, -2.5f}}) {
        // Each position starts in a scene of its own. The assignment destroys the old scene and
        // everything in it, so the pointers of the previous round are dead until TakeCompanion
        // fills them again.
        scene = std::make_unique<Scene>("Test");
        Scene::SetCurrent(scene.get());
        TakeCompanion(5.f, playerX);
        EXPECT_NEAR(companion->transform.Position().x, expected, 1e-4f) << "player at " << playerX;
        EXPECT_FLOAT_EQ(companion->transform.Position().y, player->transform.Position().y);
        EXPECT_FLOAT_EQ(companion->transform.LocalScale().x, 0.f) << "it grows in";
        Frames(100);
        EXPECT_NEAR(companion->transform.LocalScale().x, 1.f, 1e-3f);
    }
}

TEST_F(CompanionTest, AFiveSecondBonusShowsItSteadyThenBlinksFourTimes) {
    TakeCompanion(5.f);
    // The window closes before the fifth second, so the switch-off at the end of the bonus is not
    // counted as a blink. The hides fall near 3.5, 3.9, 4.3 and 4.7 s, and the last one is over at
    // 4.9 s.
    const std::vector<float> hides = BlinksOver(4.9f);
    ASSERT_EQ(hides.size(), 4u);
    EXPECT_NEAR(hides.front(), 3.5f, 0.05f);
    EXPECT_NEAR(hides[1] - hides[0], 0.4f, 0.05f) << "hidden 0.2 s, shown 0.2 s";
    EXPECT_TRUE(Visible()) << "shown again once the blink is over";
    Frames(12);
    EXPECT_FALSE(companion->ActiveInHierarchy()) << "gone with the bonus";
}

TEST_F(CompanionTest, ABonusShorterThanTheBlinkBlinksAtOnce) {
    TakeCompanion(1.f);
    EXPECT_FALSE(Visible()) << "hidden from the start";
    // The hidden phase at time zero is not in the list, since the companion was already hidden
    // when counting began. It shows at about 0.2 s, hides at 0.4, shows at 0.6 and hides at 0.8,
    // and the bonus ends at 1 s in that last hidden phase.
    const std::vector<float> hides = BlinksOver(0.9f);
    ASSERT_EQ(hides.size(), 2u);
    EXPECT_NEAR(hides[0], 0.4f, 0.05f);
    EXPECT_NEAR(hides[1], 0.8f, 0.05f);
    Frames(12);
    EXPECT_FALSE(companion->ActiveInHierarchy()) << "the bonus ends before the blink would";
    // IsShown is asked directly because Visible is false for an inactive object, whatever the
    // blink has left behind.
    EXPECT_TRUE(behaviour->IsShown()) << "it went in a hidden phase, and is whole again for its next time";
}

TEST_F(CompanionTest, ShootsWhileThePlayerFiresOnItsOwnCadenceWithThePlayersDamage) {
    TakeCompanion(8.f);
    shoot->SetEnabled(false);  // only the companion's shots fly
    Frames(20);                // its gun is ready
    EXPECT_TRUE(Shots().empty()) << "no finger, no shots";
    finger->Press(ScreenAbove(0.f));
    std::vector<int> shotFrames;
    std::size_t seen = 0;
    for (int f = 0; f < 60; ++f) {
        Frame();
        const std::size_t now = Shots().size();
        // The highest count so far is the mark to pass, so shots that leave the list and lower the
        // count are not noted as new ones.
        if (now > seen) shotFrames.push_back(f);
        seen = std::max(seen, now);
    }
    ASSERT_GE(shotFrames.size(), 4u);
    EXPECT_LE(shotFrames.front(), 1) << "the first shot leaves at once";
    // Twelve frames are 0.2 s between shots. One frame of slack allows for the cadence falling
    // between two frames.
    for (std::size_t i = 1; i < shotFrames.size(); ++i) EXPECT_NEAR(shotFrames[i] - shotFrames[i - 1], 12, 1);

    gun->UpdateDamage(2.5f);
    // Damage is a whole number, and a half goes up: 2.5 gives 3, where cutting off or rounding to
    // even would give 2.
    EXPECT_EQ(gun->Damage(), 3);
    // One frame more than the cadence, so at least one shot has left with the new damage.
    Frames(13);
    // The newest shot is the lowest: shots come back from the pool, so the scene's order says nothing.
    const std::vector<Projectile*> shots = Shots();
    const auto newest = std::min_element(shots.begin(), shots.end(), [](const Projectile* a, const Projectile* b) {
        return a->GetTransform().Position().y < b->GetTransform().Position().y;
    });
    ASSERT_NE(newest, shots.end());
    EXPECT_EQ((*newest)->CurrentDamage(), 3);
    finger->Release();
    Frames(3);
    EXPECT_FALSE(gun->IsShooting());
}

TEST_F(CompanionTest, AnythingThatStrikesItEndsTheBonusAtOnce) {
    TakeCompanion(8.f);
    Frames(30);
    ASSERT_TRUE(bonus->EffectRunning());
    SceneObject* orb = scene->CreateObject("Orb");
    orb->SetLayer(Layers::NameToLayer("Orb"));
    orb->transform.SetPosition(companion->transform.Position() + Vector3{0.f, 0.6f, 0.f});
    orb->AddComponent<Rigidbody2D>([](Rigidbody2D& b) { b.SetGravityScale(0.f); });
    orb->AddComponent<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.3f); });
    // With no gravity the orb keeps its 4 units a second and covers the 0.6 units in about 9
    // frames, well inside the 60 allowed.
    orb->GetComponent<Rigidbody2D>()->SetVelocity({0.f, -4.f});
    EXPECT_TRUE(FramesUntil([&] { return !companion->ActiveInHierarchy(); }, 60));
    EXPECT_FALSE(bonus->EffectRunning());
    // The sound is looked for on a separate object, since the companion is already switched off by
    // then.
    const SceneObject* lost = scene->Find("Companion Lost");
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->GetComponent<AudioSource>()->IsPlaying()) << "it is heard going";
}

TEST_F(CompanionTest, TheFallingBonusSwingsUntilItLands) {
    StartPlaying();
    SceneObject* drop = scene->CreateObject("Companion Drop");
    SceneObject* picture = drop->CreateChild("Model");
    drop->AddComponent<CompanionDropMovement>([picture](CompanionDropMovement& m) { m.swing = picture; });
    auto angle = [&] {
        const float z = picture->transform.LocalEulerAngles().z;
        // Euler angles are read as 0 to 360, so a turn to the other side comes back as 315. Taking
        // off 360 makes it -45, and the two sides can be compared by sign.
        return z > 180.f ? z - 360.f : z;
    };
    EXPECT_NEAR(angle(), 45.f, 0.01f) << "it starts turned to one side";
    Frames(45);  // half the time of the swing to the other side
    // Past the middle but short of the end after half the time: the swing is eased, as an even one
    // would stand at 0 here.
    EXPECT_LT(angle(), 0.f);
    EXPECT_GT(angle(), -44.f);
    Frames(45);
    EXPECT_NEAR(angle(), -45.f, 0.5f);
    Frames(90);
    EXPECT_NEAR(angle(), 45.f, 0.5f) << "and back, for as long as it falls";
    // These frames take the swing away from its turning point, so that a picture still moving
    // would show a different angle later.
    Frames(20);
    manager->ChangeState(EGameState::EndGame);
    const float held = angle();
    Frames(30);
    EXPECT_FLOAT_EQ(angle(), held) << "outside its phases it stops swinging";
}

}  // namespace
}  // namespace moo::test
