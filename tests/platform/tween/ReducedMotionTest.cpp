// Reduced motion: shakes and strong punches run their course at no amplitude, gentle punches stay,
// and switching it off again brings back exactly the shakes there were.

#include "TweenFixture.h"

#include "platform/core/Random.h"

#include <string>
#include <vector>

namespace moo::test {
namespace {

class ReducedMotionTest : public TweenFixture {
protected:
    ~ReducedMotionTest() override { Tween::SetReducedMotion(false); }

    struct Trace {
        std::vector<Vector3> points;
        /// The generator's next draw after the shake: the shake drew as many numbers as it always does.
        float nextDraw = 0.f;
    };

    /// A seeded camera-sized shake, frame by frame, from the origin.
    Trace Shake() {
        Random::Seed(7);
        object->transform.SetPosition({});
        Tween::ShakePosition(object, 0.5f, 0.4f, 12, 90.f, true);
        Trace trace;
        for (int i = 0; i < 40; ++i) {
            Frame();
            trace.points.push_back(object->transform.Position());
        }
        trace.nextDraw = Random::Range(0.f, 1.f);
        return trace;
    }

    /// The largest scale a punch reaches from a unit scale.
    float PunchPeak(Vector3 punch) {
        object->transform.SetLocalScale(Vector3::One());
        Tween::PunchScale(object, punch, 0.3f, 6, 1.f);
        float peak = 1.f;
        for (int i = 0; i < 30; ++i) {
            Frame();
            peak = std::max(peak, object->transform.LocalScale().x);
        }
        EXPECT_EQ(object->transform.LocalScale(), Vector3::One());
        return peak;
    }
};

TEST_F(ReducedMotionTest, ShakesStandStillWithReducedMotionAndComeBackExactlyWithoutIt) {
    const Trace before = Shake();
    ASSERT_NE(before.points[3], Vector3::Zero()) << "the shake moves at all";

    Tween::SetReducedMotion(true);
    const Trace reduced = Shake();
    for (std::size_t i = 0; i < reduced.points.size(); ++i) EXPECT_EQ(reduced.points[i], Vector3::Zero()) << i;
    EXPECT_EQ(reduced.nextDraw, before.nextDraw) << "the call still ran, drawing its random numbers";

    Tween::SetReducedMotion(false);
    const Trace after = Shake();
    EXPECT_EQ(after.points, before.points);
    EXPECT_EQ(after.nextDraw, before.nextDraw);
}

TEST_F(ReducedMotionTest, ReducedMotionTakesOnlyTheStrongPunches) {
    struct Case {
        const char* name;
        Vector3 punch;
        bool strong;
    };
    for (const Case& c :
         {Case{"orb pulse", Vector3::One() * 0.1f, false}, Case{"at the limit", Vector3::One() * 0.2f, false},
          Case{"coin counter", {0.3f, 0.3f, 0.f}, true}, Case{"doubling", Vector3::One(), true}}) {
        Tween::SetReducedMotion(false);
        const float full = PunchPeak(c.punch);
        EXPECT_GT(full, 1.f + c.punch.x * 0.5f) << c.name;
        Tween::SetReducedMotion(true);
        const float reduced = PunchPeak(c.punch);
        if (c.strong)
            EXPECT_EQ(reduced, 1.f) << c.name;
        else
            EXPECT_EQ(reduced, full) << c.name;
    }
}

TEST_F(ReducedMotionTest, AShakeTakesTheChoiceAsItStarts) {
    // A shake running when the choice changes keeps the amplitude it began with; the next one follows.
    Random::Seed(7);
    object->transform.SetPosition({});
    Tween::ShakePosition(object, 0.5f, 0.4f, 12, 90.f, false);
    Frame();
    Tween::SetReducedMotion(true);
    Frames(3);
    EXPECT_NE(object->transform.Position(), Vector3::Zero());
    Run(0.5);
    Tween::ShakePosition(object, 0.5f, 0.4f, 12, 90.f, false);
    Frames(4);
    EXPECT_EQ(object->transform.Position(), Vector3::Zero());
}

}  // namespace
}  // namespace moo::test
