// Copies used again: placed before they are switched on, lent ones taken back once they switch
// themselves off, and the scene's pools one per template.

#include "bonuses/SceneObjectPool.h"
#include "bonuses/TemplatePools.h"
#include "platform/core/SceneObject.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

/// Where its object stood when it was switched on.
class Placement : public Component {
public:
    Vector3 switchedOnAt;
    int switchedOn = 0;

protected:
    void OnEnable() override {
        switchedOnAt = GetTransform().Position();
        ++switchedOn;
    }
};

Template Spark() {
    return Template("Spark", [](SceneObject& root) {
        root.transform.SetLocalScale({0.5f, 0.5f, 1.f});
        root.AddComponent<Placement>();
    });
}

SceneObjectPool PoolOf(const Template& objectTemplate) {
    SceneObjectPool pool;
    pool.objectTemplate = objectTemplate;
    return pool;
}

using SceneObjectPoolTest = CoreFixture;

TEST_F(SceneObjectPoolTest, ACopyUsedAgainIsPutInPlaceBeforeItIsSwitchedOn) {
    SceneObjectPool pool = PoolOf(Spark());
    SceneObject* orb = scene->CreateObject("Orb");
    orb->transform.SetLocalScale({2.f, 2.f, 1.f});
    SceneObject* first = pool.Get({1.f, 2.f, 0.f}, Quaternion::Identity(), orb);
    ASSERT_NE(first, nullptr);
    pool.ReturnToPool(*first);
    SceneObject* other = scene->CreateObject("Other");
    SceneObject* again = pool.Get({-3.f, 4.f, 0.f}, Quaternion::Euler(0.f, 0.f, 90.f), other);
    EXPECT_EQ(again, first) << "the copy given back, not a new one";
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->Parent(), other);
    const auto* placement = again->GetComponent<Placement>();
    EXPECT_EQ(placement->switchedOn, 2);
    EXPECT_NEAR(placement->switchedOnAt.x, -3.f, 1e-5f);
    EXPECT_NEAR(placement->switchedOnAt.y, 4.f, 1e-5f);
    EXPECT_NEAR(again->transform.Rotation().ZAngle(), 90.f, 1e-3f);
    EXPECT_NEAR(again->transform.LocalScale().x, 0.5f, 1e-6f) << "the template's own scale, as a new copy";
}

TEST_F(SceneObjectPoolTest, LentCopiesComeBackOnceTheySwitchThemselvesOffInTheOrderLent) {
    SceneObjectPool pool = PoolOf(Spark());
    SceneObject* a = pool.Lend({}, Quaternion::Identity());
    SceneObject* b = pool.Lend({}, Quaternion::Identity());
    ASSERT_NE(a, b);
    // Still on: a third is new.
    SceneObject* c = pool.Lend({}, Quaternion::Identity());
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    // The second one done but not the first: the first lent is waited for.
    b->SetActive(false);
    SceneObject* d = pool.Lend({}, Quaternion::Identity());
    EXPECT_NE(d, b);
    a->SetActive(false);
    EXPECT_EQ(pool.Lend({}, Quaternion::Identity()), a);
    EXPECT_EQ(pool.Lend({}, Quaternion::Identity()), b);
    // One destroyed while lent is passed over.
    c->SetActive(false);
    scene->Destroy(c);
    StepFrame();
    SceneObject* e = pool.Lend({}, Quaternion::Identity());
    EXPECT_NE(e, nullptr);
    EXPECT_TRUE(e->IsAlive());
}

TEST_F(SceneObjectPoolTest, TheScenesPoolsAreOnePerTemplate) {
    const Template spark = Spark();
    const Template other = Spark();
    auto& pools = scene->Facility<TemplatePools>();
    EXPECT_EQ(&pools.Of(spark), &pools.Of(Template(spark)));
    EXPECT_NE(&pools.Of(spark), &pools.Of(other));
    EXPECT_EQ(pools.Of(other).objectTemplate, other);
}

}  // namespace
}  // namespace moo::test
