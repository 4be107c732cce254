/*
 * Drives the pointer with scripted fingers or hand-made SDL events and checks two views of it: the
 * notifications of the actions, collected in the fixture's log, and the static queries on Input.
 * Input is queued first and delivered by Frame, so a test acts, steps a frame and then looks. The
 * cases cover order within a frame, tap counting, enabling and disabling in mid-press, several
 * fingers, and the duplicate events SDL makes between touch and mouse.
 */
#include "InputFixture.h"

#include "platform/input/ScriptedFinger.h"

#include <SDL.h>

#include <gmock/gmock.h>

namespace moo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(InputFixture, PressMoveReleaseArriveInOrderWithinOneFrame) {
    ScriptedFinger finger;
    finger.Press({100, 200});
    finger.MoveTo({150, 200});
    finger.Release();
    EXPECT_THAT(log, IsEmpty()) << "nothing is delivered before the frame's input stage";
    Frame();
    // The position is reported before the press that happened there. The release adds only
    // "canceled", since the finger had not moved since 150,200.
    EXPECT_THAT(log, ElementsAre("Position performed 100,200", "IsTriggered started", "IsTriggered performed down",
                                 "Position performed 150,200", "IsTriggered canceled"));
    // Both edges fell into this frame, so both are true, while PointerDown gives the state at its
    // end.
    EXPECT_TRUE(Input::PressedThisFrame());
    EXPECT_TRUE(Input::ReleasedThisFrame());
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vector2(150, 200));
}

TEST_F(InputFixture, QueriesFollowThePressAcrossFrames) {
    ScriptedFinger finger;
    finger.Press({10, 20});
    Frame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PressedThisFrame());
    EXPECT_TRUE(trigger->IsPressed());
    EXPECT_EQ(Input::TouchCount(), 1);

    finger.MoveTo({10, 20});  // no change, no report
    finger.MoveTo({30, 40});
    Frame();
    EXPECT_FALSE(Input::PressedThisFrame());
    EXPECT_EQ(position->ReadValue<Vector2>(), Vector2(30, 40));

    finger.Release();
    Frame();
    EXPECT_TRUE(Input::ReleasedThisFrame());
    EXPECT_EQ(Input::TouchCount(), 0);
    // A frame without input clears the release edge.
    Frame();
    EXPECT_FALSE(Input::ReleasedThisFrame());
    // The log spans all four frames, and the single entry for 10,20 shows that the repeated
    // position was dropped.
    EXPECT_THAT(log, ElementsAre("Position performed 10,20", "IsTriggered started", "IsTriggered performed down",
                                 "Position performed 30,40", "IsTriggered canceled"));
}

TEST_F(InputFixture, HoveringMovesThePositionWithoutAPress) {
    ScriptedFinger cursor;
    cursor.MoveTo({5, 6});
    Frame();
    EXPECT_THAT(log, ElementsAre("Position performed 5,6"));
    EXPECT_FALSE(Input::PointerDown());
}

// The first tap is always at 500,500; a case sets the pause in seconds, the place of the second
// tap and the count after it.
struct TapCase {
    const char* name;
    double pauseBetweenTaps;
    Vector2 secondTap;
    int expected;
};

class TapCountTest : public InputFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCountTest, CountsQuickNearbyTaps) {
    const TapCase& c = GetParam();
    ScriptedFinger finger;
    finger.Press({500, 500});
    Frame();
    finger.Release();
    Frame(0.05);
    EXPECT_EQ(Input::TapCount(), 1);
    Frame(c.pauseBetweenTaps);  // real time passes with the finger up
    finger.Press(c.secondTap);
    // A frame of zero length delivers the press without adding to the pause.
    Frame(0.0);
    EXPECT_EQ(Input::TapCount(), c.expected);
}

// The limits themselves are not pinned. A tap about 5 units away after 0.15 s counts as the
// second, while one 200 units away, or one after 0.6 s, starts again at 1.
INSTANTIATE_TEST_SUITE_P(Taps, TapCountTest,
                         ::testing::Values(TapCase{"Double", 0.15, {505, 498}, 2}, TapCase{"Slow", 0.6, {500, 500}, 1},
                                           TapCase{"Far", 0.15, {700, 500}, 1}),
                         [](const auto& tapCase) { return std::string(tapCase.param.name); });

TEST_F(InputFixture, FiveQuickTapsCountFiveAndAPauseStartsOver) {
    ScriptedFinger finger;
    for (int i = 0; i < 5; ++i) {
        // Each round takes 0.1 s and stays on one spot, so every tap continues the series.
        finger.Press({300, 300});
        Frame(0.05);
        finger.Release();
        Frame(0.05);
    }
    EXPECT_EQ(Input::TapCount(), 5);
    Time::SetTimeScale(0.f);  // taps are timed in real time, a frozen game does not matter
    Frame(0.5);
    finger.Press({300, 300});
    Frame(0.05);
    EXPECT_EQ(Input::TapCount(), 1);
    // The time scale is set through a static call, so the test puts it back itself.
    Time::SetTimeScale(1.f);
}

TEST_F(InputFixture, DisabledActionsAreSilent) {
    ScriptedFinger finger;
    controls.Disable();
    EXPECT_FALSE(controls.Enabled());
    finger.Press({1, 1});
    finger.MoveTo({2, 2});
    finger.Release();
    Frame();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_TRUE(Input::ReleasedThisFrame()) << "the queries still follow the pointer";

    // Only the trigger is enabled again, so the press at 3,3 leaves no position line.
    trigger->Enable();
    finger.Press({3, 3});
    Frame();
    EXPECT_THAT(log, ElementsAre("IsTriggered started", "IsTriggered performed down"));
}

TEST_F(InputFixture, DisablingDuringAPressCancelsOnceThenStaysSilent) {
    ScriptedFinger finger;
    finger.Press({1, 1});
    Frame();
    log.clear();
    trigger->Disable();
    // Disable itself sends the cancel; no frame is stepped in between.
    EXPECT_THAT(log, ElementsAre("IsTriggered canceled"));
    finger.Release();
    Frame();
    // The real release must not add a second cancel.
    EXPECT_THAT(log, ElementsAre("IsTriggered canceled"));
}

TEST_F(InputFixture, AnActionEnabledDuringAPressReportsFromTheNextPress) {
    ScriptedFinger finger;
    trigger->Disable();
    finger.Press({1, 1});
    Frame();
    trigger->Enable();
    // The trigger never reported this press as started, so its end must not arrive as a cancel.
    finger.Release();
    Frame();
    EXPECT_THAT(log, ElementsAre("Position performed 1,1"));
    // Same spot as before, so the position has nothing new to report and only the trigger lines
    // are added.
    finger.Press({1, 1});
    Frame();
    EXPECT_THAT(log, ElementsAre("Position performed 1,1", "IsTriggered started", "IsTriggered performed down"));
}

TEST_F(InputFixture, TheFirstFingerLeadsAndThePressLastsUntilTheLastLifts) {
    ScriptedFinger first;
    ScriptedFinger second;
    first.Press({100, 100});
    second.Press({800, 800});
    // The second finger moves while the first leads, so this stays out of the log until the lead
    // passes on.
    second.MoveTo({820, 800});
    Frame();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::PointerPosition(), Vector2(100, 100));

    // Lifting the leading finger moves the position to 820,800 but does not cancel the trigger,
    // because one contact is still down.
    first.Release();
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vector2(820, 800)) << "the remaining finger becomes the primary one";

    second.Release();
    Frame();
    EXPECT_THAT(log, ElementsAre("Position performed 100,100", "IsTriggered started", "IsTriggered performed down",
                                 "Position performed 820,800", "IsTriggered canceled"));
}

// Builds a touch event with positions from 0 to 1. The finger id is fixed, so a down, motion and
// up made here belong to one contact. Pass SDL_MOUSE_TOUCHID as the device to imitate the touch
// events SDL makes from a mouse.
SDL_Event FingerEvent(Uint32 type, float nx, float ny, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = 3;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

// Builds a left button event in window coordinates. With SDL_TOUCH_MOUSEID as which, it looks like
// the mouse event SDL makes from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(InputFixture, TouchEventsMapThroughTheMapping) {
    // With this mapping 0.5, 0.25 becomes 540, 480, and moving to 0.75 across gives 810, 480.
    Input::SetTouchToScreen([](float nx, float ny) { return Vector2(nx * 1080.f, ny * 1920.f); });
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 0.5f, 0.25f));
    // SDL's mouse copy of the same touch must not count a second contact.
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 9, 9, SDL_TOUCH_MOUSEID));
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERMOTION, 0.75f, 0.25f));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::PointerPosition(), Vector2(810, 480));

    // The finger lifts at a new height, 0.5 * 1920 = 960, so the position is reported once more
    // before the cancel.
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERUP, 0.75f, 0.5f));
    Frame();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_THAT(log, ElementsAre("Position performed 540,480", "IsTriggered started", "IsTriggered performed down",
                                 "Position performed 810,480", "Position performed 810,960", "IsTriggered canceled"));
}

TEST_F(InputFixture, TheLeftMouseButtonIsAPress) {
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 40, 50));
    // Releasing the right button must not end the press of the left one.
    SDL_Event right = MouseButton(SDL_MOUSEBUTTONUP, 40, 50);
    right.button.button = SDL_BUTTON_RIGHT;
    Input::HandleSdlEvent(right);
    // SDL's touch copy of the mouse must not count a second contact.
    Input::HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    Frame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::TouchCount(), 1);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 60;
    motion.motion.y = 70;
    Input::HandleSdlEvent(motion);
    // The release is where the motion ended, so 60,70 is logged once.
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 60, 70));
    Frame();
    EXPECT_THAT(log, ElementsAre("Position performed 40,50", "IsTriggered started", "IsTriggered performed down",
                                 "Position performed 60,70", "IsTriggered canceled"));
}

TEST_F(InputFixture, AHandlerMayDestroyTheSetWhileItIsNotified) {
    auto doomed = std::make_unique<InputActionSet>(
        "Doomed", std::vector<InputActionDescription>{{"A", EInputActionType::Button, EInputControl::PointerPress},
                                                      {"B", EInputActionType::Button, EInputControl::PointerPress}});
    int calls = 0;
    // Both actions get the handler, and whichever is notified first destroys them both. A count of
    // 1 shows that the other one was not called afterwards.
    for (const auto& action : *doomed)
        action->started.Add([&](const InputAction::CallbackContext&) {
            // Counted before the reset, which can destroy this very lambda together with its
            // captures.
            ++calls;
            doomed.reset();
        });
    doomed->Enable();
    ScriptedFinger finger;
    finger.Press({1, 1});
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(doomed, nullptr);
}

TEST(InputActionSetTest, FindsActionsByNameAndEnablesThemTogether) {
    InputActionSet set("GameplayControls", {{"Position", EInputActionType::Value, EInputControl::PointerPosition},
                                            {"IsTriggered", EInputActionType::Button, EInputControl::PointerPress}});
    ASSERT_NE(set.FindAction("IsTriggered"), nullptr);
    EXPECT_EQ(set.FindAction("Missing"), nullptr);
    EXPECT_TRUE(set.Contains(*set.FindAction("Position")));
    // Same name and settings as the action in the set, so Contains has to go by identity.
    InputAction stranger("Position", EInputActionType::Value, EInputControl::PointerPosition);
    EXPECT_FALSE(set.Contains(stranger));
    EXPECT_FALSE(set.Enabled());
    set.Enable();
    EXPECT_TRUE(set.Enabled());
    EXPECT_EQ(set.FindAction("Position")->Phase(), EInputActionPhase::Waiting);
    set.FindAction("Position")->Disable();
    // One disabled action is enough for the set to no longer count as enabled.
    EXPECT_FALSE(set.Enabled());
    EXPECT_EQ(set.FindAction("Position")->Phase(), EInputActionPhase::Disabled);
}

}  // namespace
}  // namespace moo::test
