/*
 * Checks when coroutines on a component resume after each kind of wait, and what ends them early.
 * The routines push numbers into their runner's marks, so the contents show how far each one got
 * and in what order. StartCoroutine runs a routine up to its first wait, StepFrame moves it on
 * from there, and the returned handle tells whether it is still going.
 */
#include "support/CoreFixture.h"

#include "platform/core/Time.h"

#include <vector>

namespace moo::test {
namespace {

// Each group of routines marks in its own range of tens, so marks from routines running side by
// side can be told apart.
class Runner : public Component {
public:
    std::vector<int> marks;

    // Each mark equals the number of frames that have passed since the start: 0, then 1, then 1 +
    // 2 = 3.
    Routine CoFrames() {
        marks.push_back(0);
        co_await WaitFrames{1};
        marks.push_back(1);
        co_await WaitFrames{2};
        marks.push_back(3);
    }
    Routine CoScaled(float t) {
        co_await WaitSeconds{t};
        marks.push_back(10);
    }
    Routine CoReal(float t) {
        co_await WaitRealtime{t};
        marks.push_back(20);
    }
    Routine CoChild() {
        marks.push_back(31);
        co_await WaitFrames{1};
        marks.push_back(32);
    }
    Routine CoParent() {
        marks.push_back(30);
        // Awaiting another routine starts it at once, so 31 follows 30 in the same frame, and the
        // parent goes on in the frame in which the child ends.
        co_await CoChild();
        marks.push_back(33);
        co_await CoInstant();
        marks.push_back(35);
    }
    // Has no wait at all, so a parent awaiting it carries on without losing a frame.
    Routine CoInstant() {
        marks.push_back(34);
        co_return;
    }
    // Only the pointer is captured, so the flag must live as long as the routine is waiting.
    Routine CoUntil(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        marks.push_back(40);
    }
    Routine CoEndOfFrame() {
        co_await WaitEndOfFrame{};
        marks.push_back(50);
        co_await WaitEndOfFrame{};
        marks.push_back(51);
    }
    Routine CoForever() {
        while (true) {
            co_await WaitFrames{1};
            marks.push_back(60);
        }
    }
};

class RoutineTest : public CoreFixture {
protected:
    Runner* MakeRunner() { return scene->CreateObject("runner")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, WaitFramesRunsSynchronouslyToTheFirstWait) {
    Runner* r = MakeRunner();
    RoutineHandle h = r->StartCoroutine(r->CoFrames());
    EXPECT_EQ(r->marks, (std::vector<int>{0}));
    StepFrame();
    EXPECT_EQ(r->marks, (std::vector<int>{0, 1}));
    StepFrame();
    // After two frames only one of the second wait's two frames has passed, so the routine is
    // still alive.
    EXPECT_TRUE(h.IsRunning());
    StepFrame();
    EXPECT_EQ(r->marks, (std::vector<int>{0, 1, 3}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealWaitsGoOn) {
    Runner* r = MakeRunner();
    Time::SetTimeScale(0.f);
    r->StartCoroutine(r->CoScaled(0.5f));
    r->StartCoroutine(r->CoReal(1.0f));
    StepFrames(59);
    EXPECT_TRUE(r->marks.empty());
    StepFrame();  // 60 frames of 1/60 s: exactly one real second
    EXPECT_EQ(r->marks, (std::vector<int>{20}));
    StepFrames(100);
    EXPECT_EQ(r->marks, (std::vector<int>{20}));
    Time::SetTimeScale(1.f);
    // The 160 frozen frames counted for nothing: the scaled wait still needs its full 0.5 s, which
    // is 30 frames.
    StepFrames(30);
    EXPECT_EQ(r->marks, (std::vector<int>{20, 10}));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->CoParent());
    EXPECT_EQ(r->marks, (std::vector<int>{30, 31}));
    StepFrame();
    EXPECT_EQ(r->marks, (std::vector<int>{30, 31, 32, 33, 34, 35}));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    Runner* r = MakeRunner();
    // The flag is true at the start, so a wait that checked at once would already have left a
    // mark.
    bool flag = true;
    r->StartCoroutine(r->CoUntil(&flag));
    EXPECT_TRUE(r->marks.empty());
    flag = false;
    StepFrames(3);
    EXPECT_TRUE(r->marks.empty());
    flag = true;
    StepFrame();
    EXPECT_EQ(r->marks, (std::vector<int>{40}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheFrameAndThenTheNextOne) {
    Runner* r = MakeRunner();
    StepFrame();
    r->StartCoroutine(r->CoEndOfFrame());
    // Run by hand after the frame has been stepped, so the first wait ends in that same frame.
    scene->RunEndOfFrameRoutines();
    EXPECT_EQ(r->marks, (std::vector<int>{50}));
    scene->RunEndOfFrameRoutines();  // same frame: the second wait is for the next one
    EXPECT_EQ(r->marks, (std::vector<int>{50}));
    StepFrame();
    EXPECT_EQ(r->marks, (std::vector<int>{50, 51}));
}

TEST_F(RoutineTest, SwitchingOffKeepsRoutinesDeactivationStopsThemForGood) {
    Runner* r = MakeRunner();
    RoutineHandle h = r->StartCoroutine(r->CoForever());
    // Switching off the component is not enough to stop its routines: the two frames that follow
    // still add two marks.
    r->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(r->marks.size(), 2u);
    r->Object().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    r->Object().SetActive(true);
    // Activating the object again does not revive the stopped routine, so the count stays at 2.
    StepFrames(2);
    EXPECT_EQ(r->marks.size(), 2u);
    // An empty routine is accepted, but its handle reads as not running even on an active object.
    EXPECT_FALSE(r->StartCoroutine(Routine{}).IsRunning());
}

TEST_F(RoutineTest, StopByHandleAndDestructionEndRoutines) {
    Runner* a = MakeRunner();
    Runner* b = MakeRunner();
    RoutineHandle ha = a->StartCoroutine(a->CoForever());
    RoutineHandle hb = b->StartCoroutine(b->CoForever());
    // Both routines wait before their first mark, so ending them before any frame leaves the marks
    // empty.
    a->StopCoroutine(ha);
    scene->Destroy(&b->Object());
    StepFrames(2);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_FALSE(hb.IsRunning());
    EXPECT_TRUE(a->marks.empty());
    // Ended routines must also leave the scene's list, not just stop running.
    EXPECT_EQ(scene->Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    Runner* r = MakeRunner();
    r->Object().SetActive(false);
    // Not even the part before the first wait runs, or the marks would hold a 0.
    EXPECT_FALSE(r->StartCoroutine(r->CoFrames()).IsRunning());
    EXPECT_TRUE(r->marks.empty());
}

}  // namespace
}  // namespace moo::test
