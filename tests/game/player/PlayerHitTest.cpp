/*
 * Drops balls on the cow and checks when a hit loses the level, and how the blinking after a
 * revive and the invincibility bonus prevent that. Each test enters gameplay first, then triggers
 * an effect directly or by a ball and counts frames of 1/60 s against the effect's length. The
 * outcome is read from the game phase, the player's layer, the enabled renderers and the values of
 * the cow's materials. The last test covers the scene reset, which treats the two game modes
 * differently.
 */
#include "PlayerFixture.h"

#include "orbs/IDamager.h"
#include "platform/core/Layers.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "player/LostOnCollision.h"
#include "player/PlayerInvincibility.h"
#include "player/PlayerModel.h"
#include "player/PlayerReset.h"
#include "player/ShieldCollision.h"

namespace moo::test {
namespace {

/// Kills the player on contact, in its own colour.
class TestDamager : public Component, public IDamager {
public:
    Color color = Color::Red();
    Color GetDamageColor() const override { return color; }
};

class PlayerHitTest : public PlayerFixture {
protected:
    PlayerInvincibility* Invincibility() const { return player->GetComponent<PlayerInvincibility>(); }
    int PlayerLayer() const { return player->Layer(); }

    /// A ball falling fast onto the cow; a damager unless told otherwise.
    SceneObject* DropBall(Color color, bool damager = true, float x = 0.f) {
        SceneObject* ball = scene->CreateObject("Ball");
        ball->SetLayer(Layers::NameToLayer("Orb"));
        ball->transform.SetPosition({x, -2.6f, 0.f});
        ball->AddComponent<Rigidbody2D>([](Rigidbody2D& b) {
            // Without gravity the ball keeps its 6 units per second, which is 0.1 per frame, so
            // the tests can reckon in frames when it arrives.
            b.SetGravityScale(0.f);
            b.SetVelocity({0.f, -6.f});
        });
        ball->AddComponent<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.25f); });
        // A harmless ball differs only in lacking this component; its layer, body and collider are
        // the same, so the damager alone decides about the loss.
        if (damager) ball->AddComponent<TestDamager>([color](TestDamager& d) { d.color = color; });
        return ball;
    }
    // Counts the enabled renderers that have a PlayerModel above them and skips the player's
    // others. Zero means the cow is blinked off, and the same number as ModelRenderers() means it
    // is fully shown; a value in between matches neither check.
    int EnabledRenderers() const {
        int on = 0;
        for (Renderer* r : player->GetComponentsInChildren<Renderer>())
            if (r->Enabled() && r->GetComponentInParent<PlayerModel>() != nullptr) ++on;
        return on;
    }
    int ModelRenderers() const {
        int all = 0;
        for (Renderer* r : player->GetComponentsInChildren<Renderer>())
            if (r->GetComponentInParent<PlayerModel>() != nullptr) ++all;
        return all;
    }
    // The tests expect -1 for a whole cow and 1 for a fully dissolved one.
    static float Dissolve(const Material& m) { return m.GetFloat("_DissolvePower"); }
};

TEST_F(PlayerHitTest, ADamagerDissolvesTheCowInItsColourAndLosesTheLevel) {
    StartPlaying();
    ASSERT_FALSE(Invincibility()->CowMaterials().empty());
    const Color teal{0.1f, 0.8f, 0.7f, 1.f};
    int lostEvents = 0;
    // Adds one for each notification of the loss. The ball is left in the scene for the 100 frames
    // that follow, so a contact that lost the level again would raise the count to 2.
    manager->ChangeStateEvent.Add([&](EGameState phase) { lostEvents += phase == EGameState::GameLost; });
    DropBall(teal);
    ASSERT_TRUE(FramesUntil([&] { return manager->CurrentPhase() == EGameState::GameLost; }, 60));
    for (const auto& material : Invincibility()->CowMaterials()) EXPECT_EQ(material->GetColor("_DissolveColor"), teal);
    Frames(100);  // 1.5 s of real time
    for (const auto& material : Invincibility()->CowMaterials()) EXPECT_FLOAT_EQ(Dissolve(*material), 1.f);
    EXPECT_EQ(lostEvents, 1);
}

TEST_F(PlayerHitTest, SomethingThatDealsNoDamageNeverLoses) {
    StartPlaying();
    DropBall(Color::Red(), /*damager=*/false);
    // In 40 frames an unhindered ball would fall 4 units, so it has had ample time to meet the
    // cow.
    Frames(40);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);
    for (const auto& material : Invincibility()->CowMaterials()) EXPECT_FLOAT_EQ(Dissolve(*material), -1.f);
}

TEST_F(PlayerHitTest, ReviveBlinksOnTheInvulnerableLayerForPointEightSecondsAndOrbsPassThrough) {
    StartPlaying();
    const int defaultLayer = PlayerLayer();
    ASSERT_EQ(defaultLayer, Layers::NameToLayer("Player"));
    SceneObject* first = DropBall(Color::Red());
    ASSERT_TRUE(FramesUntil([&] { return manager->CurrentPhase() == EGameState::GameLost; }, 60));
    scene->Destroy(first);  // it came to rest on the cow
    Frames(100);

    manager->ChangeState(EGameState::Gameplay);
    Invincibility()->Revive();
    EXPECT_TRUE(Invincibility()->IsActive());
    EXPECT_EQ(PlayerLayer(), Layers::NameToLayer("InvulnerablePlayer"));
    EXPECT_EQ(EnabledRenderers(), 0) << "the blinking starts with the cow off";
    DropBall(Color::Red());  // reaches the cow within 0.15 s and leaves it below

    // Every 0.2 s the cow switches; 48 frames are 0.8 s of scaled time.
    int switches = 0;
    // Starts as false to match the cow being off right after the revive; otherwise the first
    // comparison could count a switch that never happened.
    bool wasOn = false;
    // Runs 47 frames, one short of the full 0.8 s, so the layer has to hold in each of them. A
    // switch every 12 frames falls near frames 12, 24 and 36, which gives the three expected. The
    // two frames after the loop then carry the time past the end.
    for (int frame = 1; frame < 48; ++frame) {
        Frame();
        const bool on = EnabledRenderers() == ModelRenderers();
        switches += on != wasOn;
        wasOn = on;
        ASSERT_EQ(PlayerLayer(), Layers::NameToLayer("InvulnerablePlayer")) << "frame " << frame;
    }
    EXPECT_EQ(switches, 3) << "on, off, on";
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay) << "the ball passed through";
    Frames(2);
    EXPECT_EQ(PlayerLayer(), defaultLayer);
    EXPECT_FALSE(Invincibility()->IsActive());
    EXPECT_EQ(EnabledRenderers(), ModelRenderers());
    // Together with the 49 frames before, this makes 99 frames or 1.65 s since the revive.
    Frames(50);  // the reappearing takes 1.5 s of real time
    for (const auto& material : Invincibility()->CowMaterials()) EXPECT_FLOAT_EQ(Dissolve(*material), -1.f);

    DropBall(Color::Red());
    EXPECT_TRUE(FramesUntil([&] { return manager->CurrentPhase() == EGameState::GameLost; }, 60))
        << "touchable again once the blinking is over";
}

TEST_F(PlayerHitTest, TheBonusGlowsWithTheShieldAndZeroEndsIt) {
    StartPlaying();
    PlayerInvincibility* inv = Invincibility();
    ASSERT_TRUE(inv->invincibilityParticle);
    EXPECT_FALSE(inv->invincibilityParticle->ActiveSelf());
    inv->ActiveInvincibility(2.f);
    EXPECT_TRUE(inv->IsActive());
    EXPECT_EQ(PlayerLayer(), Layers::NameToLayer("InvulnerablePlayer"));
    EXPECT_TRUE(inv->invincibilityParticle->ActiveSelf());
    for (const auto& material : inv->CowMaterials())
        EXPECT_EQ(material->GetColor("_FresnelColor"), inv->invincibilityColor);
    DropBall(Color::Red());
    Frames(30);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);

    // No frame runs between this call and the checks, so a duration of zero has to undo the layer,
    // the particle and the glow within the call itself.
    inv->ActiveInvincibility(0.f);
    EXPECT_FALSE(inv->IsActive());
    EXPECT_EQ(PlayerLayer(), Layers::NameToLayer("Player"));
    EXPECT_FALSE(inv->invincibilityParticle->ActiveSelf());
    for (const auto& material : inv->CowMaterials()) EXPECT_EQ(material->GetColor("_FresnelColor"), Color::Clear());
}

TEST_F(PlayerHitTest, TheBonusRunsOutByItself) {
    StartPlaying();
    Invincibility()->ActiveInvincibility(0.5f);
    // Half a second is 30 frames. The checks at 29 and 32 frames leave a little room on either
    // side for rounding in the summed time.
    Frames(29);
    EXPECT_TRUE(Invincibility()->IsActive());
    Frames(3);
    EXPECT_FALSE(Invincibility()->IsActive());
    EXPECT_EQ(PlayerLayer(), Layers::NameToLayer("Player"));
}

TEST_F(PlayerHitTest, TheBonusTakesOverFromTheBlinkingWithTheCowVisible) {
    StartPlaying();
    Invincibility()->Revive();
    Frames(3);
    // Three frames are 0.05 s, still within the first 0.2 s of blinking, so the cow is off and the
    // bonus has to turn it on itself.
    ASSERT_EQ(EnabledRenderers(), 0);
    Invincibility()->ActiveInvincibility(2.f);
    EXPECT_EQ(EnabledRenderers(), ModelRenderers());
    // One second also passes the 0.8 s at which the blinking would have ended, so the layer check
    // below shows that the replaced blinking does not put the old layer back while the bonus of 2
    // s still runs.
    Frames(60);  // past where the blinking would have switched several times
    EXPECT_EQ(EnabledRenderers(), ModelRenderers());
    EXPECT_EQ(PlayerLayer(), Layers::NameToLayer("InvulnerablePlayer"));
    EXPECT_TRUE(Invincibility()->IsActive());
}

TEST_F(PlayerHitTest, LeavingGameplayEndsTheVisibleEffectsAtOnce) {
    StartPlaying();
    PlayerInvincibility* inv = Invincibility();
    inv->ActiveInvincibility(1.f);
    Frames(5);
    // About 0.08 s of the 1 s bonus has passed, so it is the phase change that ends it, not its
    // own time. The checks follow without another frame.
    manager->ChangeState(EGameState::EndGame);
    EXPECT_FALSE(inv->IsActive());
    EXPECT_EQ(PlayerLayer(), Layers::NameToLayer("Player"));
    EXPECT_FALSE(inv->invincibilityParticle->ActiveSelf());
    for (const auto& material : inv->CowMaterials()) EXPECT_EQ(material->GetColor("_FresnelColor"), Color::Clear());
}

TEST_F(PlayerHitTest, ShieldHitsInQuickSuccessionDoNotRestartItsEffectBeforeItIsHalfOver) {
    StartPlaying();
    // Five seconds keep the shield up for all three balls, so none of them loses the level.
    Invincibility()->ActiveInvincibility(5.f);
    SceneObject* shield = Invincibility()->invincibilityParticle.Get();
    auto* effect = shield->GetComponentInChildren<ShieldCollision>()->particle.Get();
    ASSERT_NE(effect, nullptr);
    const float half = effect->duration / 2.f;
    DropBall(Color::Red());
    ASSERT_TRUE(FramesUntil([&] { return effect->IsPlaying(); }, 30)) << "the first hit plays it";
    // The effect's own clock shows a restart: it would fall back towards zero, while an
    // undisturbed effect only moves on from this value.
    const float started = effect->Time();
    DropBall(Color::Red(), true, 0.3f);  // the next one a moment later
    Frames(6);
    EXPECT_GT(effect->Time(), started) << "not restarted";
    // With the frames already run since the first hit, this takes the effect past its middle. The
    // third hit may then restart it, and six frames later its clock has to read less than half
    // again.
    Frames(static_cast<int>(half * 60.f));
    DropBall(Color::Red());
    Frames(6);
    EXPECT_LT(effect->Time(), half) << "restarted once past its middle";
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);
}

TEST_F(PlayerHitTest, ResetPutsTheCowBackInNormalModeButNotInEndless) {
    StartPlaying();
    const Vector3 start = player->transform.Position();
    struct Case {
        GameManager::EGameMode mode;
        bool backToStart;
    };
    // Both modes run on the same scene. Normal comes first and puts the cow back, so the Endless
    // round walks from the same start.
    for (const Case c : {Case{GameManager::EGameMode::Normal, true}, Case{GameManager::EGameMode::Endless, false}}) {
        finger->Press(ScreenAbove(2.f));
        Frames(40);
        // The finger is lifted and a frame run before the position is taken, so the cow stands
        // still and only the reset can move it.
        finger->Release();
        Frame();
        const Vector3 moved = player->transform.Position();
        ASSERT_GT(moved.x, 1.f);
        // The magazine must have advanced, or the zero expected after the reset would prove
        // nothing.
        ASSERT_GT(shoot->MagazineIndex(), 0);
        manager->SetGameMode(c.mode);
        manager->ResetScene();
        EXPECT_EQ(player->transform.Position(), c.backToStart ? start : moved);
        EXPECT_EQ(shoot->MagazineIndex(), 0) << "the magazine restarts in both modes";
    }
}

}  // namespace
}  // namespace moo::test
