/*
 * Steers the cow with a scripted finger and checks how it walks, stops and animates, then checks
 * the input actions that carry the finger to it. The movement tests press or move at a screen
 * point computed from a world x, run frames, and compare the player's position, the animator's
 * MotionSpeed and the dust. Most of them enter gameplay first, because the player follows no press
 * before its first gameplay. The last tests look at the controls themselves: their names and
 * types, how they are enabled, and the order of their notifications.
 */
#include "PlayerFixture.h"

#include "platform/render/ParticleSystem.h"
#include "player/InputManager.h"
#include "player/PlayerMovement.h"

#include <cmath>
#include <string>
#include <vector>

namespace moo::test {
namespace {

class PlayerMovementTest : public PlayerFixture {
protected:
    // The value is read from the animator, so the tests see what the animation is driven by.
    float MotionSpeed() const { return CowAnimator()->GetFloat("MotionSpeed"); }
    PlayerMovement* Movement() const { return player->GetComponent<PlayerMovement>(); }
};

TEST_F(PlayerMovementTest, TheCowEasesTowardTheFingerAFractionOfTheWayEachFrame) {
    StartPlaying();
    const float speed = Movement()->speed;
    const float y = player->transform.Position().y;
    finger->Press(ScreenAbove(2.f));
    float expected = PlayerX();
    for (int i = 0; i < 30; ++i) {
        const float before = PlayerX();
        Frame();
        const float f = speed * Time::DeltaTime();
        // Repeats the easing step by step: each frame covers speed times delta time of the
        // distance still left. At a speed of 3.5 and 1/60 s that is about 0.058, so the first step
        // towards 2 is about 0.117 and each later one is shorter.
        expected += (2.f - expected) * f;
        ASSERT_NEAR(PlayerX(), expected, 1e-4f) << "frame " << i;
        EXPECT_NEAR(MotionSpeed(), PlayerX() - before, 1e-5f) << "the distance walked in the frame";
        EXPECT_LT(PlayerX(), 2.f) << "never overshoots";
    }
    EXPECT_FLOAT_EQ(player->transform.Position().y, y);
    EXPECT_EQ(player->transform.Position().z, 0.f);
}

TEST_F(PlayerMovementTest, AVeryLongFramePutsTheCowOnTheTarget) {
    StartPlaying();
    // A cap below 0.5 s would shorten the long frame, and the step would no longer cover the whole
    // distance.
    Time::SetMaximumDeltaTime(1.f);
    finger->Press(ScreenAbove(-1.5f));
    Frame(0.5);  // 3.5 x 0.5 is clamped to the whole distance
    EXPECT_NEAR(PlayerX(), -1.5f, 1e-4f);
    EXPECT_NEAR(Movement()->ReachingPosition().x, -1.5f, 1e-4f);
}

TEST_F(PlayerMovementTest, ReleasingStopsAtOnceAndZeroesTheMotionSpeed) {
    StartPlaying();
    finger->Press(ScreenAbove(2.f));
    Frames(10);
    ASSERT_GT(MotionSpeed(), 0.f);
    finger->Release();
    Frame();
    // Taken after the frame that handles the release, so any movement in the ten frames below
    // would be coasting.
    const float stopped = PlayerX();
    EXPECT_EQ(MotionSpeed(), 0.f);
    EXPECT_FALSE(Movement()->IsPressing());
    Frames(10);
    EXPECT_EQ(PlayerX(), stopped) << "no coasting";
}

TEST_F(PlayerMovementTest, MovingTheFingerVerticallyDoesNotMoveTheCow) {
    StartPlaying();
    const Vector3 start = player->transform.Position();
    // The press is straight above the cow, so there is no horizontal distance to walk. The points
    // below keep the same screen x and change only the height.
    finger->Press(ScreenAbove(start.x, 900.f));
    Frames(3);
    for (float screenY : {100.f, 300.f, 500.f, 700.f}) {
        finger->MoveTo(ScreenAbove(start.x, screenY));
        Frames(5);
    }
    EXPECT_NEAR(player->transform.Position().x, start.x, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform.Position().y, start.y);
}

TEST_F(PlayerMovementTest, HoveringAimsWithoutMovingAndAPressThereWalks) {
    StartPlaying();
    finger->MoveTo(ScreenAbove(1.f));
    // The finger is not down, so these frames may change the aim but neither the position nor the
    // motion speed.
    Frames(20);
    EXPECT_NEAR(Movement()->ReachingPosition().x, 1.f, 1e-4f);
    EXPECT_EQ(PlayerX(), 0.f);
    EXPECT_EQ(MotionSpeed(), 0.f);

    // Pressed where the pointer already was: no new position report, the cow walks there anyway.
    finger->Press(ScreenAbove(1.f));
    Frames(120);
    EXPECT_NEAR(PlayerX(), 1.f, 0.01f);
}

TEST_F(PlayerMovementTest, TheCowOnlyWalksInGameplayButFollowsThePressInEveryPhase) {
    StartPlaying();
    // The menu is entered only after gameplay has run once, since before that a press would not be
    // followed at all and the test would prove nothing.
    manager->ChangeState(EGameState::MainMenu);
    finger->Press(ScreenAbove(1.f));
    Frames(10);
    EXPECT_EQ(PlayerX(), 0.f);
    EXPECT_TRUE(Movement()->IsPressing());
    EXPECT_EQ(MotionSpeed(), 0.f) << "switched off with the walk stopped";
    // There is no new press here, so the walk has to start from the one that is still held.
    manager->ChangeState(EGameState::Gameplay);
    Frames(10);
    EXPECT_GT(PlayerX(), 0.f) << "the press made in the menu still holds";
}

TEST_F(PlayerMovementTest, NothingIsFollowedBeforeTheFirstGameplay) {
    BuildPlayerGame();  // main menu: the first run waits for gameplay
    finger->Press(ScreenAbove(1.f));
    Frames(3);
    EXPECT_FALSE(Movement()->IsPressing());
    EXPECT_FALSE(shoot->IsShooting());
}

TEST_F(PlayerMovementTest, TheWalkStatePlaysTheDustPointingAwayFromTheTarget) {
    StartPlaying();
    auto* dust = Movement()->dustParticle.Get();
    ASSERT_NE(dust, nullptr);
    EXPECT_FALSE(dust->IsEmitting());
    finger->Press(ScreenAbove(2.f));
    // A few frames let the animator reach its walk state, which is what starts the dust; after the
    // release the same number brings it back to idle.
    Frames(3);
    EXPECT_TRUE(CowAnimator()->IsInState("ShootingWalk"));
    EXPECT_TRUE(dust->IsEmitting());
    // Walking right, the dust flies left: its up axis points to -x.
    const Vector3 up = dust->GetTransform().Up();
    EXPECT_NEAR(up.x, -1.f, 1e-4f);
    EXPECT_NEAR(up.y, 0.f, 1e-4f);
    finger->Release();
    Frames(3);
    EXPECT_TRUE(CowAnimator()->IsInState("Idle"));
    EXPECT_FALSE(dust->IsEmitting());
}

TEST_F(PlayerMovementTest, TheInputManagerOwnsTheGameplayControls) {
    BuildPlayerGame();
    InputManager* input = InputManager::Instance();
    ASSERT_NE(input, nullptr);
    const GameplayControls& controls = *input->Controls();
    ASSERT_NE(controls.asset(), nullptr);
    EXPECT_EQ(controls.asset()->Name(), "GameplayControls");
    EXPECT_EQ(controls.Count(), 2u);
    std::vector<std::string> names;
    for (const auto& action : controls) names.push_back(action->Name());
    // The vectors are compared element by element, so the order of the actions counts as well as
    // their names.
    EXPECT_EQ(names, (std::vector<std::string>{"Position", "IsTriggered"}));
    EXPECT_EQ(input->PositionAction().Name(), "Position");
    EXPECT_EQ(input->PositionAction().Type(), EInputActionType::Value);
    EXPECT_EQ(input->IsTriggeredAction().Name(), "IsTriggered");
    EXPECT_EQ(input->IsTriggeredAction().Type(), EInputActionType::Button);
    EXPECT_TRUE(controls.Contains(input->IsTriggeredAction()));
    EXPECT_TRUE(input->IsTriggeredAction().Enabled());
    // Switching the manager off has to disable its actions too, and switching it on again has to
    // bring them back.
    input->SetEnabled(false);
    EXPECT_FALSE(input->PositionAction().Enabled());
    input->SetEnabled(true);
    EXPECT_TRUE(input->PositionAction().Enabled());
}

/// Records what the controls tell it, in order.
class RecordingCallbacks : public GameplayControls::IInputActions {
public:
    // Both actions write to this one list, so the order between them is kept as well as the order
    // within each.
    std::vector<std::string> heard;
    void OnPosition(const InputAction::CallbackContext& c) override { heard.push_back(Name("Position", c)); }
    void OnIsTriggered(const InputAction::CallbackContext& c) override { heard.push_back(Name("IsTriggered", c)); }

private:
    static std::string Name(const char* action, const InputAction::CallbackContext& c) {
        // Started is asked first, then performed; whatever is neither is recorded as canceled.
        return std::string(action) + (c.Started() ? " started" : c.Performed() ? " performed" : " canceled");
    }
};

TEST_F(PlayerMovementTest, CallbacksReceiveEveryNotificationUntilReplaced) {
    // The test makes its own controls and builds no player scene, so it hears the notifications
    // directly.
    GameplayControls controls;
    controls.Enable();
    RecordingCallbacks first;
    RecordingCallbacks second;
    controls.Input().SetCallbacks(&first);
    // Press and release both come before a single frame, and the short tap must still be reported
    // in full: the position, then the button started, performed and canceled.
    finger->Press({100.f, 100.f});
    finger->Release();
    Frame();
    // From here on only the second listener is told, so the first list has to stay at its four
    // entries.
    controls.Input().SetCallbacks(&second);
    // The point differs from the first press, because a press where the pointer already is brings
    // no new position report and the list would lack its first entry.
    finger->Press({120.f, 100.f});
    Frame();
    // The finger is still down, so the cancel expected at the end of the second list can only come
    // from this call.
    controls.Dispose();
    EXPECT_EQ(controls.asset(), nullptr);
    EXPECT_EQ(first.heard, (std::vector<std::string>{"Position performed", "IsTriggered started",
                                                     "IsTriggered performed", "IsTriggered canceled"}));
    EXPECT_EQ(second.heard, (std::vector<std::string>{"Position performed", "IsTriggered started",
                                                      "IsTriggered performed", "IsTriggered canceled"}))
        << "disposing disables the actions, which cancels the press in progress";
}

}  // namespace
}  // namespace moo::test
