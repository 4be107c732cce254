// A run as a player meets it, in the real scene: play, pause and resume, lose, back to the menu,
// play again. Controls are pressed with the scripted finger where they are drawn.

#include "orbs/OrbBehaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Material.h"
#include "player/LostOnCollision.h"
#include "player/PlayerInvincibility.h"
#include "player/Projectile.h"

#include "PlayedGameTest.h"

#include <algorithm>
#include <vector>

namespace moo::test {
namespace {

// Follows the phase changes of a run by finger and by direct calls, and checks what each change
// must leave behind: the time scale, the screens shown, the orbs and shots in the field, and the
// look and collision layer of the cow. The dissolve helpers tell whether the cow is drawn whole,
// which matters after a loss, when it has been dissolved and must be restored for the next run.
class LevelFlowTest : public PlayedGameTest {
protected:
    LevelFlowTest() : PlayedGameTest(3) {}

    std::vector<float> DissolvePowers() {
        std::vector<float> powers;
        SceneObject* player = TheScene().FindWithTag("Player");
        for (const auto& material : player->GetComponent<PlayerInvincibility>()->CowMaterials())
            powers.push_back(material->GetFloat("_DissolvePower"));
        return powers;
    }
    bool CowIsWhole() {
        const auto powers = DissolvePowers();
        // The empty case is ruled out first, because all_of is true for an empty range and a cow
        // without materials would count as whole. The comparison is exact, so a value merely close
        // to the minimum does not pass.
        return !powers.empty() && std::all_of(powers.begin(), powers.end(),
                                              [](float p) { return p == LostOnCollision::MinDissolvePower; });
    }
};

TEST_F(LevelFlowTest, ThePauseScreenLeadsBackToPlayAndToTheMenu) {
    PlayFromTheMenu();
    // A focus change pauses; the pause screen's resume brings the level back with time running.
    Frames(30);
    TheScene().BroadcastApplicationFocus(false);
    Frames(30);
    ASSERT_EQ(Phase(), EGameState::Pause);
    EXPECT_TRUE(Shown("Paused"));
    // Scaled time stands still here, yet the frames go on and the pause screen must still take the
    // tap that follows.
    EXPECT_EQ(Time::TimeScale(), 0.f);
    TheScene().BroadcastApplicationFocus(true);
    Tap(Control("Paused", "First"));
    Frames(2);
    EXPECT_EQ(Phase(), EGameState::Gameplay);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    Frames(30);
    EXPECT_FALSE(Shown("Paused"));

    // The pause control in play, then the way out to the menu.
    Tap(Control("Hud", "Pause"));
    ASSERT_EQ(Phase(), EGameState::Pause);
    Tap(Control("Paused", "Second"));
    Frames(2);
    EXPECT_EQ(Phase(), EGameState::MainMenu);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_TRUE(TheScene().FindObjectsOfType<OrbBehaviour>().empty());
}

TEST_F(LevelFlowTest, AfterALossTheMenuIsCleanAndTheNextLevelShowsTheCowWhole) {
    PlayFromTheMenu();
    // Hold to fire until orbs are out, then let one fall on the cow.
    SceneObject* player = TheScene().FindWithTag("Player");
    // Stays down until the loss, so the cow keeps firing while the test waits for orbs.
    finger.Press({270.f, 800.f});
    ASSERT_TRUE(FramesUntil([&] { return !TheScene().FindObjectsOfType<OrbBehaviour>().empty(); }, 10.f));
    Frames(20);
    // Makes sure shots exist before the loss; otherwise the later check that none remain would
    // prove nothing.
    ASSERT_FALSE(TheScene().FindObjectsOfType<Projectile>().empty());
    OrbBehaviour* orb = TheScene().FindObjectsOfType<OrbBehaviour>().front();
    // Puts the orb just above the cow's position, so the hit doesn't depend on where the level
    // sends its orbs.
    orb->Object().transform.SetPosition(player->transform.Position() + Vector3{0.f, 0.3f, 0.f});
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::GameLost; }, 2.f));
    finger.Release();
    Frames(120);
    // Shows that the loss really did dissolve the cow, so finding it whole in the menu means it
    // was restored.
    EXPECT_FALSE(CowIsWhole());

    Tap(Control("Level Lost", "No Thanks"));
    Frames(2);
    ASSERT_EQ(Phase(), EGameState::MainMenu);
    EXPECT_TRUE(CowIsWhole());
    Frames(60);
    // Passing true takes in inactive objects too, so orbs and shots that were only hidden would
    // fail here.
    EXPECT_TRUE(TheScene().FindObjectsOfType<OrbBehaviour>(true).empty());
    EXPECT_TRUE(TheScene().FindObjectsOfType<Projectile>(true).empty());

    Tap(Control("Main Menu", "Play"));
    ASSERT_EQ(Phase(), EGameState::Gameplay);
    Frames(60);
    EXPECT_TRUE(CowIsWhole());
}

TEST_F(LevelFlowTest, TheVersionShowsOverTheMenuAndNotOverTheField) {
    // A missing object counts as not shown. The first check expects true, so the later false can't
    // come from a wrong path.
    const auto versionShown = [&] {
        SceneObject* version = TheScene().Find("Developer Tools/Version");
        return version != nullptr && version->ActiveInHierarchy();
    };
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    EXPECT_TRUE(versionShown());
    PlayFromTheMenu();
    EXPECT_FALSE(versionShown());
    Tap(Control("Hud", "Pause"));
    Tap(Control("Paused", "Second"));
    ASSERT_EQ(Phase(), EGameState::MainMenu);
    EXPECT_TRUE(versionShown());
}

TEST_F(LevelFlowTest, InvincibilityAndTheReviveBlinkingHoldThroughAPauseAndACardAndEndOnTheirOwnClock) {
    PlayFromTheMenu();
    SceneObject* player = TheScene().FindWithTag("Player");
    auto* invincibility = player->GetComponent<PlayerInvincibility>();
    const int vulnerable = Layers::NameToLayer("Player");
    const int invulnerable = Layers::NameToLayer("InvulnerablePlayer");
    // Looks the layer up on each call, since it changes when the invincibility starts and ends.
    const auto cowLayer = [&] { return player->GetComponentInChildren<Collider2D>()->Object().Layer(); };
    /// Scaled seconds from now until the invincibility is over, through a pause and a tutorial card.
    const auto heldThroughAPauseAndACard = [&] {
        // Measured in scaled time, which a pause stops. At 60 frames a second, the 30 paused
        // frames and 40 under the card last about 1.17 s, longer than either the 0.5 s or the 0.8
        // s tested below, so an effect that ran on through them would be over too early.
        const double start = Time::ScaledTime();
        Frames(12);
        TheScene().BroadcastApplicationFocus(false);
        Frames(30);
        EXPECT_EQ(Phase(), EGameState::Pause);
        EXPECT_TRUE(invincibility->IsActive());
        EXPECT_EQ(cowLayer(), invulnerable) << "paused";
        TheScene().BroadcastApplicationFocus(true);
        Tap(Control("Paused", "First"));
        EXPECT_EQ(Phase(), EGameState::Gameplay);
        Frames(6);
        Manager().ChangeState(EGameState::Tutorial);
        Frames(40);
        EXPECT_EQ(cowLayer(), invulnerable) << "under a card";
        Manager().ChangeState(EGameState::Gameplay);
        // EXPECT rather than ASSERT, as ASSERT returns without a value and can't be used in a
        // lambda that returns one.
        EXPECT_TRUE(FramesUntil([&] { return !invincibility->IsActive(); }, 3.f));
        return Time::ScaledTime() - start;
    };

    invincibility->ActiveInvincibility(0.5f);
    // Must hold before the particle is dereferenced further down.
    ASSERT_TRUE(invincibility->invincibilityParticle);
    const double shieldSeconds = heldThroughAPauseAndACard();
    // The slack is one and a half frames, 0.025 s, because the end is only noticed on a whole
    // frame.
    EXPECT_NEAR(shieldSeconds, 0.5, 1.5 / 60.0);
    EXPECT_EQ(cowLayer(), vulnerable);
    EXPECT_FALSE(invincibility->invincibilityParticle->ActiveSelf()) << "ended as it ends in play";

    // Starts only after the shield has ended and the layer is back to normal, so the second
    // measurement owes nothing to the first.
    invincibility->Revive();
    const double blinkSeconds = heldThroughAPauseAndACard();
    EXPECT_NEAR(blinkSeconds, 0.8, 1.5 / 60.0) << "four switches of 0.2 s";
    EXPECT_EQ(cowLayer(), vulnerable);
}

}  // namespace
}  // namespace moo::test
