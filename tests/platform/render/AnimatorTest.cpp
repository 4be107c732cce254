#include "platform/render/Animator.h"
#include "platform/render/SimpleAnimation.h"
#include "platform/render/SpriteRenderer.h"

#include "support/CoreFixture.h"

namespace moo::test {

/// Writes "enter-<state>;" and "exit-<state>;" into a log.
class RecordingHook : public AnimatorStateHook {
public:
    // Keeps only a pointer to the string, so the string must live as long as the hook can still be
    // called.
    explicit RecordingHook(std::string& into) : log(&into) {}
    void OnStateEnter(Animator&, const AnimatorState& state) override { *log += "enter-" + state.name + ";"; }
    void OnStateExit(Animator&, const AnimatorState& state) override { *log += "exit-" + state.name + ";"; }

private:
    std::string* log;
};

class AnimatorTest : public CoreFixture {
protected:
    /// Idle bobs the body; "Spawn" plays a one-second squash, then returns to idle at its end;
    /// "Shooting" switches to a shoot state and back; MotionSpeed drives a walk.
    std::shared_ptr<AnimatorController> MakeController() {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Cow";
        // States and conditions refer to these parameters by name, so a renamed entry has to be
        // changed in the conditions and in speedParameter too.
        c->parameters = {{"MotionSpeed", EAnimatorParameterType::Float, 0.f, false},
                         {"Shooting", EAnimatorParameterType::Bool, 0.f, false},
                         {"Spawn", EAnimatorParameterType::Trigger, 0.f, false}};
        AnimatorState idle;
        idle.name = "Idle";
        idle.length = 1.f;
        // The curve is empty and the bob comes from the 0.5 that follows. It adds to the body's
        // own height of 1, giving a range of 0.5 to 1.5.
        idle.tracks = {{"Body", EAnimatedProperty::PositionY, {}, 0.5f, 1.f, 0.f}};
        idle.transitions = {{"Shoot", {{"Shooting", EConditionMode::If, 0.f}}, false, 1.f},
                            {"Walk", {{"MotionSpeed", EConditionMode::Greater, 0.01f}}, false, 1.f}};
        AnimatorState walk;
        walk.name = "Walk";
        walk.length = 0.5f;
        // At MotionSpeed 0 the walk's clock would stand still, but the transition below leaves the
        // state in that case.
        walk.speedParameter = "MotionSpeed";
        walk.tracks = {{"Body", EAnimatedProperty::RotationZ, Curve::Linear(0.f, 0.f, 1.f, 90.f), 0.f, 1.f, 0.f}};
        walk.transitions = {{"Idle", {{"MotionSpeed", EConditionMode::Less, 0.01f}}, false, 1.f}};
        AnimatorState shoot;
        shoot.name = "Shoot";
        shoot.length = 0.25f;
        shoot.transitions = {{"Idle", {{"Shooting", EConditionMode::IfNot, 0.f}}, false, 1.f}};
        AnimatorState spawn;
        spawn.name = "Spawn";
        spawn.length = 1.f;
        spawn.loop = false;
        // The empty path means the animator's own object, while "Body" is the child of that name.
        // The squash therefore scales the root and fades the child.
        spawn.tracks = {{"", EAnimatedProperty::Scale, Curve::Linear(0.f, 2.f, 1.f, 1.f), 0.f, 1.f, 0.f},
                        {"Body", EAnimatedProperty::Alpha, Curve::Linear(0.f, 0.f, 1.f, 1.f), 0.f, 1.f, 0.f}};
        // There is no condition here: the state is left when its clock reaches the end, at 1.
        spawn.transitions = {{"Idle", {}, true, 1.f}};
        // Only Spawn has a hook. The other states reach the log through the animator's events
        // alone.
        spawn.hooks = {std::make_shared<RecordingHook>(log)};
        c->states = {idle, walk, shoot, spawn};
        // This lets Spawn start from whichever state is active, so the other states need no
        // transition to it.
        c->anyStateTransitions = {{"Spawn", {{"Spawn", EConditionMode::If, 0.f}}, false, 1.f}};
        return c;
    }

    void SetUp() override {
        root = scene->CreateObject("Cow");
        body = scene->CreateObject("Body", root);
        // Set before the animator is added, because this height of 1 is the rest pose the tests
        // count from.
        body->transform.SetLocalPosition({0.f, 1.f, 0.f});
        sprite = body->AddComponent<SpriteRenderer>([](SpriteRenderer& s) { s.sprite = "white"; });
        controller = MakeController();
        animator = root->AddComponent<Animator>([this](Animator& a) { a.controller = controller; });
        animator->OnStateEnter.Add([this](const std::string& s) { log += "on-enter-" + s + ";"; });
        animator->OnStateExit.Add([this](const std::string& s) { log += "on-exit-" + s + ";"; });
    }

    SceneObject* root = nullptr;
    SceneObject* body = nullptr;
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<AnimatorController> controller;
    std::string log;
};

TEST_F(AnimatorTest, EntersTheFirstStateAndAnimatesItsTracks) {
    // An effect made this frame is timed by its state's length before the animator first runs.
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(0), 1.f);
    // The first frame enters the state at time 0 and does not advance it. Were it counted, the bob
    // would be at about 1.497 after the next 15 frames and miss the tolerance.
    StepFrame();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(0), 1.f);
    StepFrames(15);  // a quarter of the bob: sine at its top
    EXPECT_NEAR(body->transform.LocalPosition().y, 1.5f, 1e-3f);
    // 45 frames are three quarters of the bob, its lowest point: 1 - 0.5.
    StepFrames(30);
    EXPECT_NEAR(body->transform.LocalPosition().y, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, TriggerFiresOnceRunsHooksAndExitTimeReturns) {
    StepFrame();
    // Drops what the first frame logged on entering Idle, so the next comparison sees the switch
    // to Spawn alone.
    log.clear();
    animator->SetTrigger("Spawn");
    StepFrame();
    EXPECT_TRUE(animator->IsInState("Spawn"));
    // The order matters: the old state's exit comes first, and a state's hook runs before the
    // event listeners. Idle has no hook, so it adds only its event.
    EXPECT_EQ(log, "on-exit-Idle;enter-Spawn;on-enter-Spawn;");
    EXPECT_FALSE(animator->GetBool("Spawn")) << "the trigger is used up";
    // At the start of the squash: twice the size, body transparent.
    EXPECT_NEAR(root->transform.LocalScale().x, 2.f, 1e-3f);
    EXPECT_NEAR(sprite->color.a, 0.f, 1e-3f);
    StepFrames(30);
    EXPECT_TRUE(animator->IsInState("Spawn")) << "a used trigger does not restart the state";
    // Halfway through, the scale from 2 to 1 stands at 1.5.
    EXPECT_NEAR(root->transform.LocalScale().x, 1.5f, 0.02f);
    // With the 30 before, this makes 61 frames, just past the one-second length.
    StepFrames(31);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // The log still holds the entry into Spawn, so the text is searched for rather than compared
    // whole.
    EXPECT_NE(log.find("exit-Spawn;on-exit-Spawn;on-enter-Idle;"), std::string::npos) << log;
    // Back in idle the squash's targets rest at their bind pose.
    EXPECT_FLOAT_EQ(root->transform.LocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.f);
}

TEST_F(AnimatorTest, BoolAndFloatConditionsSwitchStates) {
    struct Step {
        float motion;
        bool shooting;
        const char* state;
    };
    const Step steps[] = {
        {0.f, false, "Idle"}, {1.f, false, "Walk"}, {0.f, false, "Idle"}, {0.f, true, "Shoot"}, {0.f, false, "Idle"}};
    StepFrame();
    for (const Step& s : steps) {
        animator->SetFloat("MotionSpeed", s.motion);
        animator->SetBool(Animator::StringToHash("Shooting"), s.shooting);
        StepFrame();
        EXPECT_TRUE(animator->IsInState(s.state)) << s.state << " but in " << animator->CurrentStateName();
    }
}

TEST_F(AnimatorTest, SpeedParameterScalesTheStateClock) {
    StepFrame();
    animator->SetFloat("MotionSpeed", 2.f);
    StepFrame();  // enters Walk
    ASSERT_TRUE(animator->IsInState("Walk"));
    StepFrames(6);  // 0.1 s at twice the speed over a 0.5 s state: 40 %
    EXPECT_NEAR(animator->CurrentStateNormalizedTime(), 0.4f, 1e-3f);
    // 40 % of the turn to 90 degrees is 36.
    EXPECT_NEAR(body->transform.LocalEulerAngles().z, 36.f, 0.1f);
}

TEST_F(AnimatorTest, SwappingControllersAndRealTime) {
    StepFrame();
    auto shop = std::make_shared<AnimatorController>();
    shop->name = "Shop";
    AnimatorState dance;
    dance.name = "Dance";
    dance.length = 2.f;
    dance.tracks = {{"Body", EAnimatedProperty::PositionX, Curve::Linear(0.f, 0.f, 1.f, 2.f), 0.f, 1.f, 0.f}};
    shop->states = {dance};
    // Held so that the first controller can be put back later in the test.
    const auto original = animator->RuntimeController();
    animator->SetController(shop);
    animator->SetUnscaledTime(true);
    // Game time stops here, so any movement in the dance must come from unscaled time.
    Time::SetTimeScale(0.f);
    StepFrames(31);
    EXPECT_TRUE(animator->IsInState("Dance"));
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 2.f);
    // The first of the 31 frames enters Dance, and the other 30 make 0.5 of its 2 seconds. A
    // quarter of the way to 2 is 0.5.
    EXPECT_NEAR(body->transform.LocalPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(body->transform.LocalPosition().y, 1.f, 1e-3f) << "idle's bob is gone";
    animator->SetController(original);
    animator->SetUnscaledTime(false);
    // Checked before any frame runs: the swap itself must put the dance's target back to rest.
    EXPECT_FLOAT_EQ(body->transform.LocalPosition().x, 0.f);
    StepFrames(10);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->CurrentStateNormalizedTime(), 0.f) << "scaled time stands still";
    Time::SetTimeScale(1.f);
    // Idle was already entered while time stood still, so all 15 frames count and reach the top of
    // the bob.
    StepFrames(15);
    EXPECT_NEAR(body->transform.LocalPosition().y, 1.5f, 1e-3f);
}

}  // namespace moo::test

namespace moo::test {

TEST_F(AnimatorTest, SimpleAnimationPlaysItsClipOnceAndKeepsTheLastPose) {
    SceneObject* saucer = scene->CreateObject("Saucer");
    SceneObject* hull = scene->CreateObject("Hull", saucer);
    auto* animation = saucer->AddComponent<SimpleAnimation>([](SimpleAnimation& a) {
        a.clip.name = "Exit";
        a.clip.length = 0.5f;
        a.clip.tracks = {{"Hull", EAnimatedProperty::PositionY, Curve::Linear(0.f, 0.f, 1.f, 4.f), 0.f, 1.f, 0.f}};
    });
    // Adding the component must not start the clip; nothing moves until Play is called.
    StepFrames(5);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(hull->transform.LocalPosition().y, 0.f);
    animation->Play();
    EXPECT_FLOAT_EQ(animation->Length(), 0.5f);
    // 15 frames are 0.25 of 0.5 seconds, so the hull is halfway to 4.
    StepFrames(15);
    EXPECT_NEAR(hull->transform.LocalPosition().y, 2.f, 1e-3f);
    // That makes 35 frames where the clip needs 30. It must stop by itself and hold its end value.
    StepFrames(20);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(hull->transform.LocalPosition().y, 4.f, 1e-3f);
    // Ending by itself keeps the last pose, but Stop returns the hull to its rest position.
    animation->Stop();
    EXPECT_FLOAT_EQ(hull->transform.LocalPosition().y, 0.f);
}

}  // namespace moo::test
