#include "platform/core/Curve.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace moo::test {
namespace {

// One handler adds and the other subtracts, so the sign of the total shows which of them ran.
struct Listener {
    int hits = 0;
    void OnValue(int v) { hits += v; }
    void OnOther(int v) { hits -= v; }
};

TEST(EventTest, MemberHandlersAreRemovedByTheSamePair) {
    Event<int> e;
    Listener a;
    Listener b;
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnOther);
    EXPECT_FALSE(e.Remove(&b, &Listener::OnOther));  // same object, other member: not added
    EXPECT_TRUE(e.Remove(&a, &Listener::OnValue));
    // Only OnOther is left for a, giving 0 - 3 = -3, while b still adds 3.
    e.Invoke(3);
    EXPECT_EQ(a.hits, -3);
    EXPECT_EQ(b.hits, 3);
}

TEST(EventTest, RemoveAllListenersKeepsSceneWiredOnesAndInvokeUsesASnapshot) {
    Event<> e;
    int wired = 0;
    int runtime = 0;
    e.AddPersistent([&wired] { ++wired; });
    const ListenerId id = e.Add([&runtime] { ++runtime; });
    e.Add([&e, id] { e.Remove(id); });  // removal during invoke takes effect next time
    e.Invoke();
    // The third listener now removes an id that is already gone, which has to be harmless.
    e.Invoke();
    EXPECT_EQ(runtime, 1);
    e.Add([&runtime] { runtime += 10; });
    e.RemoveAllListeners();
    e.Invoke();
    // Three invokes reached the persistent listener. The one adding 10 was dropped before it could
    // run.
    EXPECT_EQ(wired, 3);
    EXPECT_EQ(runtime, 1);
}

TEST(MathTest, RoundingSendsHalvesToEven) {
    const std::pair<double, int> cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4}, {4.5, 4},
                                            {-0.5, 0}, {-1.5, -2}, {37.5, 38}, {2.4, 2}, {2.6, 3}};
    for (auto [value, expected] : cases) EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
}

TEST(MathTest, QuaternionEulerRoundTripAndRotation) {
    const Quaternion q = Quaternion::Euler(0.f, 0.f, 90.f);
    const Vector3 v = q * Vector3{1.f, 0.f, 0.f};
    EXPECT_NEAR(v.x, 0.f, 1e-6f);
    EXPECT_NEAR(v.y, 1.f, 1e-6f);
    EXPECT_NEAR(q.EulerAngles().z, 90.f, 1e-3f);
    // Three different angles, so that swapped axes would show.
    const Vector3 e = Quaternion::Euler(10.f, 20.f, 30.f).EulerAngles();
    EXPECT_NEAR(e.x, 10.f, 1e-3f);
    EXPECT_NEAR(e.y, 20.f, 1e-3f);
    EXPECT_NEAR(e.z, 30.f, 1e-3f);
}

TEST(RandomTest, DrawsStayInTheirBoundsAndRepeatWithTheSeed) {
    Random::Seed(42);
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int inc = Random::IntInclusive(1, 3);
        const int exc = Random::IntExclusive(1, 3);
        ASSERT_GE(inc, 1);
        ASSERT_LE(inc, 3);
        ASSERT_GE(exc, 1);
        ASSERT_LE(exc, 2);
        sawMin |= inc == 1;
        sawMax |= inc == 3;
        const float f = Random::Range(-2.f, 2.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::IntExclusive(5, 5), 5);
    Random::Seed(7);
    const float a = Random::Value();
    Random::Seed(7);
    EXPECT_EQ(Random::Value(), a);
}

TEST(CurveTest, HoldsEndsAndPassesThroughKeys) {
    const auto curve = Curve::FromJson(nlohmann::json::parse("[[1, 10], [11, 30], [101, 200]]"));
    ASSERT_TRUE(curve);
    EXPECT_FLOAT_EQ(curve->Evaluate(-5.f), 10.f);
    EXPECT_FLOAT_EQ(curve->Evaluate(11.f), 30.f);
    EXPECT_FLOAT_EQ(curve->Evaluate(500.f), 200.f);
    // Halfway between the keys at 1 and 11. Only the bounds are checked, so the shape of the curve
    // between keys stays open.
    const float mid = curve->Evaluate(6.f);
    EXPECT_GT(mid, 10.f);
    EXPECT_LT(mid, 30.f);
    EXPECT_FLOAT_EQ(Curve::Linear(0.f, 0.f, 10.f, 5.f).Evaluate(4.f), 2.f);
    std::string error;
    // Valid JSON, so the refusal comes from FromJson: one key lacks its value and the other is not
    // a pair.
    EXPECT_FALSE(Curve::FromJson(nlohmann::json::parse("[[1], 2]"), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace moo::test
