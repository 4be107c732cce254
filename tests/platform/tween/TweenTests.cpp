/*
 * Checks tweens, sequences and easing curves by stepping simulated frames and reading transforms
 * and callback counts. The fixture sets OutQuad and real time as the defaults, so tests that need
 * easy numbers ask for Linear. Frames last 1/64 s unless a test gives its own step; times that are
 * multiples of it add up exactly and fall on a frame, which is why many end values are compared
 * for equality. Run rounds other times to the nearest whole number of frames.
 */
#include "TweenFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace moo::test {
namespace {

// An absolute tolerance in scale or position units, for values that pass through float arithmetic.
constexpr float Near = 1e-4f;

TEST_F(TweenFixture, MoveReachesItsTargetExactlyAndEndsOnce) {
    object->transform.SetPosition({1, 2, 3});
    int completions = 0;
    const Tweener move = Tween::Move(object, {4, -2, 3}, 0.5f).OnComplete([&] { ++completions; });
    Frame();
    // One frame is 1/32 of the duration. OutQuad then gives 1 - (31/32)², about 0.06, so x has
    // gone from 1 to roughly 1.18: under way but far from the end.
    const Vector3 early = object->transform.Position();
    EXPECT_GT(early.x, 1.f);
    EXPECT_LT(early.x, 4.f);
    EXPECT_TRUE(move.IsPlaying());
    Run(0.5);
    EXPECT_EQ(object->transform.Position(), Vector3(4, -2, 3));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
    // Goes on well past the end, so a second completion or a tween left in the manager would show.
    Run(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenFixture, StartValuesAreReadWhenTheDelayEnds) {
    Tween::Scale(object, {3, 3, 3}, 0.25f).SetDelay(0.5f).SetEase(EEase::Linear);
    Run(0.25);
    EXPECT_EQ(object->transform.LocalScale(), Vector3::One()) << "nothing moves during the delay";
    // Changed in the middle of the delay, so a start value read when the tween was made would now
    // be out of date.
    object->transform.SetLocalScale({2, 2, 2});
    Run(0.375);  // the delay ends meanwhile, the tween is half way from 2
    // At 0.625 s the tween is 0.125 s into its 0.25 s. From 2 to 3 that gives 2.5; a start
    // captured at creation would give 2.
    EXPECT_FLOAT_EQ(object->transform.LocalScale().x, 2.5f);
    Run(0.125);
    EXPECT_EQ(object->transform.LocalScale(), Vector3(3, 3, 3));
}

TEST_F(TweenFixture, RealTimeRunsWhileTheGameIsFrozenAndScaledTimeWaits) {
    SceneObject* scaled = scene->CreateObject("Scaled");
    Time::SetTimeScale(0.f);
    Tween::MoveX(object, 10.f, 1.f);
    // Passing false puts this one tween on scaled time, against the fixture's real time default.
    Tween::MoveX(scaled, 10.f, 1.f).SetUpdate(false);
    Run(1.0);
    EXPECT_EQ(object->transform.Position().x, 10.f);
    EXPECT_EQ(scaled->transform.Position().x, 0.f);
    Time::SetTimeScale(1.f);
    // The scaled tween has lost nothing to the freeze and still needs its whole second.
    Run(1.0);
    EXPECT_EQ(scaled->transform.Position().x, 10.f);
}

TEST_F(TweenFixture, TheDefaultClockIsASetting) {
    // Must be set before the tween is made. The next fixture's constructor sets the default back,
    // and this one's destructor restores the time scale.
    Tween::SetDefaultRealTime(false);
    Time::SetTimeScale(0.f);
    Tween::MoveY(object, 5.f, 0.5f);
    Run(1.0);
    EXPECT_EQ(object->transform.Position().y, 0.f);
}

// The name becomes part of the test name, so it may hold only letters, digits and underscores and
// must be unique.
struct PunchCase {
    const char* name;
    Vector3 punch;
    float duration;
    int vibrato;
    float elasticity;
    bool swingsBack;  // vibrato x duration gives a swing past the start
};

class PunchTest : public TweenFixture, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, SwingsOutAndEndsExactlyAtTheStart) {
    const PunchCase& c = GetParam();
    // The components differ, so ending at a uniform scale would fail the exact comparison at the
    // end.
    const Vector3 start{1.3f, 0.7f, 1.f};
    object->transform.SetLocalScale(start);
    bool done = false;
    Tween::PunchScale(object, c.punch, c.duration, c.vibrato, c.elasticity).OnComplete([&] { done = true; });
    float highest = start.x;
    float lowest = start.x;
    while (!done) {
        // Steps finer than the usual frame, so that the highest and lowest samples come close to
        // the true peaks.
        Frame(1.0 / 240.0);
        highest = std::max(highest, object->transform.LocalScale().x);
        lowest = std::min(lowest, object->transform.LocalScale().x);
        // Ends the loop if the completion never comes; the longest case lasts one second.
        ASSERT_LT(Time::RealTime(), 5.0);
    }
    EXPECT_EQ(object->transform.LocalScale(), start);
    // Sampling can miss the very peak, so a tenth of the punch is allowed: Pulse may peak anywhere
    // from 1.57 to 1.63.
    EXPECT_NEAR(highest, start.x + c.punch.x, 0.1f * c.punch.x) << "the first swing reaches the punch";
    // Asks for a fifth of the elastic swing. For Pulse that is 1.3 - 0.2 x 0.5 x 0.3, so x must
    // have dropped below 1.27.
    if (c.swingsBack)
        EXPECT_LT(lowest, start.x - 0.2f * c.elasticity * c.punch.x) << "swings back beyond the start";
    else
        EXPECT_GE(lowest, start.x - Near) << "no swing back beyond the start";
}

// Vibrato times duration is 0.15 x 10 = 1.5 in the first case, which leaves room just for going
// out and back, and 5 for Pulse. NoElasticity has 4.8 but its zero elasticity holds the back
// swings at the start. ZeroVibrato checks that a count of zero still gives a finished punch.
INSTANTIATE_TEST_SUITE_P(Punches, PunchTest,
                         ::testing::Values(PunchCase{"ShortBounceOnlyOutAndBack", {1, 1, 1}, 0.15f, 10, 1.f, false},
                                           PunchCase{"Pulse", {0.3f, 0.3f, 0.3f}, 0.5f, 10, 0.5f, true},
                                           PunchCase{"FullElasticity", {0.5f, 0.5f, 0.5f}, 1.f, 6, 1.f, true},
                                           PunchCase{"NoElasticity", {0.5f, 0.5f, 0.5f}, 0.6f, 8, 0.f, false},
                                           PunchCase{"ZeroVibrato", {0.5f, 0.5f, 0.5f}, 0.3f, 0, 1.f, false}),
                         [](const auto& punchCase) { return std::string(punchCase.param.name); });

TEST_F(TweenFixture, ShakeStaysWithinItsStrengthAndEndsExactlyAtTheStart) {
    const Vector3 start{0.f, 2.5f, -10.f};
    object->transform.SetPosition(start);
    Tween::ShakePosition(object, 0.5f, 0.3f, 12, 90.f, true);
    float farthest = 0.f;
    // 150 frames of 1/240 s make 0.625 s, past the 0.5 s shake, so the position checked after the
    // loop is the final one.
    for (int i = 0; i < 150; ++i) {
        Frame(1.0 / 240.0);
        const Vector3 offset = object->transform.Position() - start;
        EXPECT_EQ(offset.z, 0.f) << "shakes stay in the view plane";
        farthest = std::max(farthest, offset.Magnitude());
    }
    EXPECT_EQ(object->transform.Position(), start);
    EXPECT_LE(farthest, 0.3f + Near);
    // The lower bound keeps the test from passing when the object hardly moves.
    EXPECT_GT(farthest, 0.15f);
}

TEST_F(TweenFixture, AShakeRepeatsWithTheSameSeedAndRandomnessZeroKeepsToOneLine) {
    // Seeds the generator and resets the position each time, so that two calls differ only in
    // their randomness.
    auto trace = [this](float randomness) {
        Random::Seed(42);
        object->transform.SetPosition({});
        Tween::ShakePosition(object, 0.4f, 1.f, 10, randomness, false);
        std::vector<Vector3> points;
        // 30 frames are about 0.47 s, longer than the 0.4 s shake. The last point is therefore the
        // resting one, and no shake runs on into the next trace.
        for (int i = 0; i < 30; ++i) {
            Frame();
            points.push_back(object->transform.Position());
        }
        return points;
    };
    EXPECT_EQ(trace(90.f), trace(90.f));
    const std::vector<Vector3> line = trace(0.f);
    const Vector3 direction = line[2].Normalized();
    // The cross product with a unit vector has the length of the point's distance from the line
    // through the origin, so near zero means that the point lies on the line, on either side.
    for (const Vector3& p : line) EXPECT_NEAR(Vector3::Cross(direction, p).Magnitude(), 0.f, 1e-3f);
    EXPECT_EQ(line.back(), Vector3::Zero());
}

TEST_F(TweenFixture, CameraShakeMovesTheCameraObject) {
    auto* camera = object->AddComponent<Camera>();
    object->transform.SetPosition({0, 1, -10});
    // A camera is placed by its object's transform, so that is where the shake has to show.
    Tween::ShakeCamera(camera, 0.3f, 0.5f);
    Frame();
    EXPECT_NE(object->transform.Position(), Vector3(0, 1, -10));
    // 0.3 s is 19.2 frames, which Run rounds to 19. With the frame above that makes 20, or 0.3125
    // s, just past the end.
    Run(0.3);
    EXPECT_EQ(object->transform.Position(), Vector3(0, 1, -10));
}

TEST_F(TweenFixture, SequenceWithIntervalCallbackAndEndlessLoops) {
    std::vector<double> calls;
    int loops = 0;
    Sequence s = Tween::NewSequence();
    // One loop lasts 0.5 + 0.25 + 0.25 = 1 s and its callback falls at 0.75 s, where the interval
    // ends.
    s.Append(Tween::MoveX(object, 1.f, 0.5f).SetEase(EEase::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { calls.push_back(Time::RealTime()); })
        .Append(Tween::MoveX(object, 0.f, 0.25f).SetEase(EEase::Linear))
        .SetLoops(-1)
        .OnStepComplete([&] { ++loops; });
    Run(0.5);
    EXPECT_EQ(object->transform.Position().x, 1.f);
    // Now at 0.625 s, between the first move's end at 0.5 s and the second's start at 0.75 s.
    Run(0.125);
    EXPECT_NEAR(object->transform.Position().x, 1.f, Near) << "the interval holds the value";
    Run(3.375);  // four loops of one second in all
    EXPECT_EQ(loops, 4);
    ASSERT_EQ(calls.size(), 4u);
    // Expects 0.75, 1.75, 2.75 and 3.75 s, so the loops must not drift against the clock.
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_DOUBLE_EQ(calls[i], 0.75 + static_cast<double>(i));
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.CompletedLoops(), 4);
}

/// Degrees in (-180, 180], however the rotation reads them.
float Signed(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 315
    // becomes -45, -270 becomes 90, and -180 becomes 180.
    const float d = std::fmod(degrees, 360.f);
    return d > 180.f ? d - 360.f : (d <= -180.f ? d + 360.f : d);
}

TEST_F(TweenFixture, RestartedLoopsReplayFromTheCapturedStart) {
    // Starts at 45, where the second rotation also ends, so the end of one loop and the start of
    // the next look the same.
    object->transform.SetRotation(Quaternion::Euler(0, 0, 45));
    std::vector<float> angles;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::Rotate(object, {0, 0, -45}, 0.5f)).Append(Tween::Rotate(object, {0, 0, 45}, 0.5f)).SetLoops(-1);
    // Samples at 0.25, 0.5, 0.75 and 1 s. Indexes 1 and 3 are therefore the ends of the two
    // rotations, and index 0 lies on the way down.
    for (int i = 0; i < 4; ++i) {
        Run(0.25);
        angles.push_back(Signed(object->transform.EulerAngles().z));
    }
    Run(1.0);
    // A rotation goes the short way through 0, never round the back.
    EXPECT_GT(angles[0], -45.f);
    // Together with the lower bound this rejects a turn the long way, which would pass through
    // angles beyond 45 degrees.
    EXPECT_LT(angles[0], 45.f);
    EXPECT_NEAR(angles[1], -45.f, 1.f);
    EXPECT_NEAR(angles[3], 45.f, 1.f);
    EXPECT_NEAR(Signed(object->transform.EulerAngles().z), angles[3], 1.f) << "the next loop ends the same";
}

struct LoopCase {
    const char* what;
    int loops;
    ELoopType type;
};

class LoopedSequenceTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// Down, hold, back up: on every loop a tween the timeline has not reached yet must leave the
// shared property to the ones before it, and a restart puts back the value of the first start.
TEST_P(LoopedSequenceTest, EveryLoopFollowsTheTimelineFromTheFirstStart) {
    const LoopCase& c = GetParam();
    // The start, 1, differs from 0, where the last move ends, so a loop that began from the
    // previous loop's end instead of the first start would be seen.
    object->transform.SetPosition({0, 1, 0});
    Sequence s = Tween::NewSequence();
    s.Append(Tween::MoveY(object, -4.f, 3.f).SetEase(EEase::Linear))
        .AppendInterval(2.f)
        .Append(Tween::MoveY(object, 0.f, 3.f).SetEase(EEase::Linear))
        .SetLoops(c.loops, c.type);
    // y at a point of one loop's timeline (0..8 s).
    auto expected = [](double at) {
        // Falls 5 units in 3 s, holds at -4 for 2 s, then rises 4 units in 3 s. At 1.5 s y is
        // -1.5, and at 6.5 s it is -2.
        if (at <= 3.0) return 1.0 - 5.0 * at / 3.0;
        if (at <= 5.0) return -4.0;
        return -4.0 + 4.0 * (at - 5.0) / 3.0;
    };
    constexpr double loopLength = 8.0;
    // Three loops are 24 s or 1536 frames, and 1535 are run. One more would finish the third loop,
    // and with it the sequences that have just three.
    const int frames = static_cast<int>(3.0 * loopLength / Step) - 1;  // three loops, short of the last frame
    int wrong = 0;
    for (int i = 1; i <= frames; ++i) {
        Frame();
        // Multiplies rather than adds up, and a multiple of 1/64 is exact, so loop boundaries fall
        // exactly where the division puts them.
        const double t = i * Step;
        const int loop = static_cast<int>(t / loopLength);
        const double local = t - loop * loopLength;
        // Odd yoyo loops read the timeline backwards. At t = 10 s, loop 1 is 2 s in, so the point
        // is 8 - 2 = 6 s and y is about -2.67.
        const double at = c.type == ELoopType::Yoyo && loop % 2 == 1 ? loopLength - local : local;
        const float y = object->transform.Position().y;
        // The count goes up on each mismatch, but just the first three are described, so a broken
        // loop does not flood the log.
        if (std::abs(y - expected(at)) > 1e-3 && ++wrong <= 3)
            ADD_FAILURE() << "at " << t << " s (loop " << loop << ", " << at << " s in) y = " << y << ", expected "
                          << expected(at);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(s.CompletedLoops(), 2);
}

// An endless and a counted restart must agree on the loops they share; the yoyo case covers the
// way back.
INSTANTIATE_TEST_SUITE_P(Loops, LoopedSequenceTest,
                         ::testing::Values(LoopCase{"EndlessRestart", -1, ELoopType::Restart},
                                           LoopCase{"ThreeRestarts", 3, ELoopType::Restart},
                                           LoopCase{"ThreeYoyos", 3, ELoopType::Yoyo}),
                         [](const ::testing::TestParamInfo<LoopCase>& p) { return p.param.what; });

TEST_F(TweenFixture, JoinAndInsertPlaceTweensOnTheTimeline) {
    SceneObject* other = scene->CreateObject("Other");
    std::vector<std::string> order;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::MoveX(object, 1.f, 0.5f).OnComplete([&] { order.push_back("first"); }))
        .Join(Tween::MoveY(other, 1.f, 0.5f).OnComplete([&] { order.push_back("joined"); }))
        .Insert(0.2f, Tween::MoveZ(object, 1.f, 0.1f).OnComplete([&] { order.push_back("inserted"); }))
        .OnComplete([&] { order.push_back("sequence"); });
    // The joined tween starts together with the first, and the inserted one runs from 0.2 to 0.3
    // s, so neither makes the sequence longer than 0.5 s.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Run(0.375);
    EXPECT_THAT(order, ::testing::ElementsAre("inserted"));
    // At three quarters of the time OutQuad has reached 1 - 0.25² = 0.9375. A tween placed after
    // the first would still be at 0.
    EXPECT_GT(other->transform.Position().y, 0.5f) << "joined tweens run side by side";
    Run(0.125);
    // Two tweens that end at the same moment complete in the order they were added, and the
    // sequence comes last.
    EXPECT_THAT(order, ::testing::ElementsAre("inserted", "first", "joined", "sequence"));
    // x comes from the appended tween and z from the inserted one; y stays 0 because the joined
    // tween moves the other object.
    EXPECT_EQ(object->transform.Position(), Vector3(1, 0, 1));
}

TEST_F(TweenFixture, AYoyoSequencePlaysItsTimelineBackwardsWithANestedSequence) {
    std::vector<std::string> events;
    Sequence inner = Tween::NewSequence();
    inner.Append(Tween::MoveY(object, 2.f, 0.25f).SetEase(EEase::Linear)).AppendCallback([&] {
        events.push_back("inner");
    });
    Sequence outer = Tween::NewSequence();
    outer.Append(Tween::MoveX(object, 1.f, 0.5f).SetEase(EEase::Linear))
        .AppendCallback([&] { events.push_back("middle"); })
        .Append(inner)
        .SetLoops(2, ELoopType::Yoyo)
        .OnComplete([&] { events.push_back("done"); });
    // The outer length is its own 0.5 s plus the nested 0.25 s, so the inner sequence must be
    // filled before it is appended.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    Run(0.75);
    EXPECT_EQ(object->transform.Position(), Vector3(1, 2, 0));
    Run(0.125);  // backwards through the nested sequence
    // At 0.875 s the way back has undone half of the nested 0.25 s move, so y is half of 2.
    EXPECT_FLOAT_EQ(object->transform.Position().y, 1.f);
    // Reaches 1.5 s, the end of the second loop, where both axes are back at their first values.
    Run(0.625);
    EXPECT_EQ(object->transform.Position(), Vector3(0, 0, 0));
    EXPECT_THAT(events, ::testing::ElementsAre("middle", "inner", "middle", "done"))
        << "the outer timeline's callbacks fire both ways; a nested one only forwards";
}

TEST_F(TweenFixture, PausedSequencesWaitAndPlayOn) {
    Sequence s = Tween::NewSequence();
    s.Append(Tween::MoveX(object, 1.f, 1.f).SetEase(EEase::Linear));
    Run(0.5);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsActive());
    const float held = object->transform.Position().x;
    // Longer than the whole tween, so a pause that merely hid its progress would show when it
    // plays on.
    Run(2.0);
    EXPECT_EQ(object->transform.Position().x, held);
    s.Play();
    // 0.55 s rounds to 35 frames, about 0.547 s, enough for the 0.5 s still to go.
    Run(0.55);
    EXPECT_EQ(object->transform.Position().x, 1.f);
}

TEST_F(TweenFixture, YoyoComesBackAndIncrementalGoesOn) {
    SceneObject* stepper = scene->CreateObject("Stepper");
    Tween::MoveX(object, 2.f, 0.5f).SetLoops(2, ELoopType::Yoyo);
    Tween::MoveX(stepper, 1.f, 0.5f).SetLoops(3, ELoopType::Incremental);
    Run(0.5);
    // The end of the first loop. The tolerance allows for a position read at the turn between two
    // loops.
    EXPECT_NEAR(object->transform.Position().x, 2.f, 0.01f);
    EXPECT_NEAR(stepper->transform.Position().x, 1.f, 0.01f);
    Run(1.0);
    EXPECT_EQ(object->transform.Position().x, 0.f);
    // Each incremental loop starts where the last one ended, so three loops of 1 reach 3.
    EXPECT_EQ(stepper->transform.Position().x, 3.f);
}

TEST_F(TweenFixture, ATweenWhoseObjectIsGoneEndsQuietly) {
    SceneObject* doomed = scene->CreateObject("Doomed");
    int completions = 0;
    int updates = 0;
    const Tweener t =
        Tween::Scale(doomed, {2, 2, 2}, 1.f).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
    Sequence s = Tween::NewSequence();
    // The callback counts into the same variable as the tween's completion, so zero below speaks
    // for both.
    s.Append(Tween::MoveX(doomed, 3.f, 0.5f)).AppendCallback([&] { ++completions; }).SetLoops(-1);
    // Lets both get started, so that they lose their object while running and not before their
    // first frame.
    Frames(3);
    const int warnings = Log::WarningCount();
    const int updatesBefore = updates;
    scene->Destroy(doomed);
    // Longer than either timeline, so a tween that ignored the loss would have updated or
    // completed by now.
    Run(2.0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(Log::WarningCount(), warnings);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenFixture, AnOwnerTiesAGenericTweenToItsLife) {
    SceneObject* owner = scene->CreateObject("Owner");
    float value = 0.f;
    int completions = 0;
    Tween::To<float>([&](float v) { value = v; }, 0.f, 10.f, 1.f, owner).OnComplete([&] { ++completions; });
    // The setter also counts, so zero completions shows that this tween never set a value. An
    // empty handle differs from giving no owner, which the generic tweens further down do.
    Tween::To<float>([&](float) { ++completions; }, 0.f, 1.f, 1.f, Handle<SceneObject>()).OnComplete([&] {
        ++completions;
    });
    Run(0.5);
    scene->Destroy(owner);
    // Read after the owner is destroyed and before the next frame, so any later change would come
    // from a tween that ran on.
    const float held = value;
    Run(1.0);
    EXPECT_GT(held, 0.f);
    EXPECT_EQ(value, held);
    EXPECT_EQ(completions, 0) << "an empty owner handle means gone from the start";
}

TEST_F(TweenFixture, KillCompleteJumpsToTheEndAndPlainKillStops) {
    SceneObject* other = scene->CreateObject("Other");
    int completions = 0;
    Tweener a = Tween::Move(object, {5, 5, 0}, 2.f).OnComplete([&] { ++completions; });
    Tweener b = Tween::Move(other, {5, 5, 0}, 2.f).OnComplete([&] { ++completions; });
    Run(0.5);
    // Takes effect during the call: the end value is set and the completion runs without another
    // frame.
    a.Kill(true);
    // Without true, the object stays where it is and no completion runs.
    b.Kill();
    EXPECT_EQ(object->transform.Position(), Vector3(5, 5, 0));
    EXPECT_EQ(completions, 1);
    const Vector3 stopped = other->transform.Position();
    Run(2.0);
    EXPECT_EQ(other->transform.Position(), stopped);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenFixture, KillingATargetKillsAllItsTweens) {
    SceneObject* other = scene->CreateObject("Other");
    Tween::MoveX(object, 5.f, 1.f);
    Tween::Scale(object, {2, 2, 2}, 1.f);
    Tween::MoveX(other, 5.f, 1.f);
    Run(0.2);
    // The result is the number of tweens ended. The one on the other object is not counted and
    // stays active.
    EXPECT_EQ(Tween::Kill(object, true), 2);
    EXPECT_EQ(object->transform.Position().x, 5.f);
    EXPECT_EQ(object->transform.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(Tweens().ActiveCount(), 1u);
}

TEST_F(TweenFixture, KillCompleteOfAnEndlessSequenceEndsItsCurrentLoop) {
    int callbacks = 0;
    int completions = 0;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::MoveX(object, 1.f, 1.f)).AppendCallback([&] { ++callbacks; }).SetLoops(-1).OnComplete([&] {
        ++completions;
    });
    // Two loops are over and the third is half done, so the callback has run twice. Completing the
    // kill plays the third loop to its end, which adds the third call, and then completes once
    // instead of looping on.
    Run(2.5);
    s.Kill(true);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->transform.Position().x, 1.f);
}

TEST_F(TweenFixture, PathPassesThroughItsPointsAndEndsOnTheLast) {
    object->transform.SetPosition({0, 0, 0});
    const std::vector<Vector3> points{{1, 2, 0}, {3, 1, 1}, {4, 4, 2}};
    Tween::Path(object, points, 1.f).SetEase(EEase::Linear);
    std::vector<float> closest(points.size(), 1e9f);
    // 1100 frames of 1 ms run a little past the one second path, so the final position is covered
    // too.
    for (int i = 0; i < 1100; ++i) {
        Frame(1.0 / 1000.0);
        for (std::size_t k = 0; k < points.size(); ++k)
            closest[k] = std::min(closest[k], Vector3::Distance(object->transform.Position(), points[k]));
    }
    // The straight distances add up to about 8 units. Over 1000 frames the samples lie roughly
    // 0.008 apart, close enough for this limit if the path really passes through the points.
    for (float d : closest) EXPECT_LT(d, 0.01f);
    EXPECT_EQ(object->transform.Position(), points.back());
}

TEST_F(TweenFixture, PathMovesAtEvenSpeed) {
    // From the origin the stretches are 1 and 5 units long. Giving each the same time would make
    // the second about five times as fast.
    Tween::Path(object, {{1, 0, 0}, {1, 5, 0}}, 1.f, 20).SetEase(EEase::Linear);
    std::vector<float> steps;
    Vector3 last = object->transform.Position();
    // 64 frames are exactly the tween's second, so no frame after the end adds a step of zero to
    // the comparison.
    for (int i = 0; i < 64; ++i) {
        Frame();
        steps.push_back(Vector3::Distance(last, object->transform.Position()));
        last = object->transform.Position();
    }
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*longest / *shortest, 1.15f);
}

TEST_F(TweenFixture, GenericTweensCoverFloatsVectorsAndColours) {
    float f = 0.f;
    Vector2 v2;
    Vector3 v3{1, 1, 1};
    Color c = Color::White();
    // With a getter the tween reads its own start. The form with two values, used for v2, is told
    // where to begin.
    Tween::To([&] { return f; }, [&](float x) { f = x; }, 4.f, 0.25f);
    Tween::To<Vector2>([&](Vector2 x) { v2 = x; }, Vector2(1, 1), Vector2(-1, 3), 0.25f);
    Tween::To<Vector3>([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3(0, 2, 4), 0.25f);
    Tween::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::Clear(), 0.25f);
    // The setters refer to local variables, so the tweens have to end before the test returns.
    Run(0.25);
    EXPECT_EQ(f, 4.f);
    EXPECT_EQ(v2, Vector2(-1, 3));
    EXPECT_EQ(v3, Vector3(0, 2, 4));
    EXPECT_EQ(c, Color::Clear());
}

TEST_F(TweenFixture, MaterialAndCameraShortcuts) {
    auto material = std::make_shared<Material>("Cow");
    auto* camera = object->AddComponent<Camera>();
    Tween::MaterialFloat(material, "_DissolvePower", 1.f, 0.5f);
    Tween::MaterialColor(material, "_FresnelColor", Color::Red(), 0.5f);
    Tween::CameraSize(camera, 3.f, 0.5f);
    Frame();
    // After one frame the value must already have left its start and not yet reached 1, so a jump
    // straight to the end would fail.
    EXPECT_GT(material->DissolvePower(), -1.f);
    EXPECT_LT(material->DissolvePower(), 1.f);
    Run(0.5);
    EXPECT_EQ(material->DissolvePower(), 1.f);
    EXPECT_EQ(material->FresnelColor(), Color::Red());
    EXPECT_EQ(camera->orthographicSize, 3.f);
}

TEST_F(TweenFixture, AMaterialTweenEndsWithItsMaterial) {
    auto material = std::make_shared<Material>("Shot");
    Tweener t = Tween::MaterialFloat(material, "_DissolvePower", 1.f, 1.f);
    Run(0.2);
    // Drops the test's own reference while the tween is about a fifth of the way through.
    material.reset();
    Run(1.0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, FinishedTweensAreReusedAndOldHandlesStayDead) {
    Tweener first = Tween::MoveX(object, 1.f, 0.125f);
    Run(0.25);
    ASSERT_FALSE(first.IsActive());
    // The ended tween has gone back to the pool, which is why its handle must be recognised as
    // stale from now on.
    EXPECT_EQ(Tweens().PooledCount(), 1u);
    Tweener second = Tween::MoveX(object, 2.f, 0.5f);
    EXPECT_EQ(Tweens().PooledCount(), 0u) << "the pooled core serves the new tween";
    // Both calls go through the old handle, whose core now runs the second tween. They must do
    // nothing rather than end or pause it.
    first.Kill(true);
    first.Pause();
    EXPECT_TRUE(second.IsPlaying()) << "a stale handle does not reach the new tween";
    Run(0.5);
    EXPECT_EQ(object->transform.Position().x, 2.f);
}

TEST_F(TweenFixture, TweensMadeInACallbackStartNextFrameAndNestedOnesTakeNoSettings) {
    int secondUpdates = 0;
    Tween::MoveX(object, 1.f, 0.125f).OnComplete([&] {
        Tween::MoveY(object, 1.f, 0.125f).OnUpdate([&] { ++secondUpdates; });
    });
    // The first tween ends on the eighth of these frames and its callback makes the second, which
    // must not be updated in that same frame.
    Run(0.125);
    EXPECT_EQ(secondUpdates, 0);
    Frame();
    EXPECT_EQ(secondUpdates, 1);

    Tweener nested = Tween::MoveZ(object, 1.f, 0.25f);
    Sequence s = Tween::NewSequence();
    s.Append(nested);
    const int warnings = Log::WarningCount();
    // A sequence controls the tweens inside it. Had the nested one taken either setting, endless
    // loops or the pause, the sequence could not end at 0.25 s as expected below.
    nested.SetLoops(-1).Pause();
    EXPECT_GT(Log::WarningCount(), warnings);
    Run(0.25);
    EXPECT_EQ(object->transform.Position().z, 1.f);
    EXPECT_FALSE(s.IsActive());
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The curves are listed by hand, so a new one is checked here only once it is added.
    for (EEase e : {EEase::Linear, EEase::InQuad, EEase::OutQuad, EEase::InOutQuad, EEase::OutCubic, EEase::InOutSine,
                    EEase::OutBack, EEase::OutBounce, EEase::OutElastic}) {
        // Adds the curve's number to a failure, since the checks are the same for each of them.
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Ease::Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(Ease::Evaluate(e, 1.f), 1.f);
        // Times outside 0 to 1 are held to the nearer end, so a frame that overshoots the duration
        // still gives the exact end value.
        EXPECT_EQ(Ease::Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(Ease::Evaluate(e, 2.f), 1.f);
    }
}

TEST(EaseTest, CurvesHaveTheirShape) {
    EXPECT_FLOAT_EQ(Ease::Evaluate(EEase::Linear, 0.3f), 0.3f);
    // InQuad is t², so 0.25 at the middle. OutQuad mirrors it as 1 - 0.5² = 0.75, and OutCubic
    // gives 1 - 0.5³ = 0.875.
    EXPECT_FLOAT_EQ(Ease::Evaluate(EEase::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Ease::Evaluate(EEase::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Ease::Evaluate(EEase::InOutQuad, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Ease::Evaluate(EEase::OutCubic, 0.5f), 0.875f);
    EXPECT_NEAR(Ease::Evaluate(EEase::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_GT(Ease::Evaluate(EEase::OutBack, 0.7f), 1.f) << "overshoots";
    EXPECT_GT(Ease::Evaluate(EEase::OutElastic, 0.1f), 1.f) << "overshoots";
    // The first arc is 2.75² x t², which reaches 1 at t = 1/2.75, about 0.364.
    EXPECT_NEAR(Ease::Evaluate(EEase::OutBounce, 1.f / 2.75f), 1.f, 1e-5f) << "first touch of the floor";
}

}  // namespace
}  // namespace moo::test
