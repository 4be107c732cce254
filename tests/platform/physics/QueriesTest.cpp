/*
 * Asks the physics world which colliders lie under a circle, and asks single colliders for their
 * closest point. Most checks run with no step in between, so changes to scale, position or active
 * state have to show in the very next query. Wall is used as a quick source of static objects;
 * where a circle is wanted, its box is switched off and a circle collider added. The last group
 * compares closest points with outlines worked out by hand.
 */
#include "PhysicsFixture.h"

#include <algorithm>

namespace moo::test {
namespace {

class Queries : public PhysicsFixture {
protected:
    // Compares owning objects, so it holds whichever collider of the object was found.
    static bool Has(const std::vector<Collider2D*>& found, SceneObject* o) {
        return std::any_of(found.begin(), found.end(), [o](Collider2D* c) { return &c->Object() == o; });
    }
};

TEST_F(Queries, OverlapCircleFindsShapesByTheirTrueOutlineAndLayer) {
    SceneObject* circle = Wall("Circle", {0.f, 0.f}, {1.f, 1.f});
    circle->AddComponent<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.5f); });
    // With the box left on, the object would be found by its square outline and the check near its
    // corner would fail.
    circle->GetComponent<BoxCollider2D>()->SetEnabled(false);
    SceneObject* box = Wall("Box", {2.f, 0.f}, {1.f, 1.f});
    box->SetLayer(8);

    // The circle ends at x = 0.5 and the box begins at 1.5. Both are 0.5 from the centre of the
    // query, within its 0.6.
    const auto both = Physics2D::OverlapCircleAll({1.f, 0.f}, 0.6f);
    EXPECT_EQ(both.size(), 2u);
    EXPECT_TRUE(Has(both, circle));
    EXPECT_TRUE(Has(both, box));

    const auto onlyBoxLayer = Physics2D::OverlapCircleAll({1.f, 0.f}, 0.6f, 1u << 8);
    ASSERT_EQ(onlyBoxLayer.size(), 1u);
    EXPECT_EQ(&onlyBoxLayer[0]->Object(), box);

    // Inside the circle's bounding box, outside the circle.
    EXPECT_EQ(Physics2D::OverlapCircle({0.45f, 0.45f}, 0.05f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.f, 3.f}, 0.2f), nullptr);
}

TEST_F(Queries, SeeScaleMovesByCodeAndInactiveObjectsAtOnce) {
    SceneObject* orb = Wall("Orb", {10.f, 0.f}, {1.f, 1.f});
    orb->GetComponent<BoxCollider2D>()->SetEnabled(false);
    orb->AddComponent<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.5f); });
    // The orb reaches to 10.5 and the query only down to 10.85. Doubling the scale moves the edge
    // to 11, and the same query then hits.
    EXPECT_EQ(Physics2D::OverlapCircle({10.9f, 0.f}, 0.05f), nullptr);

    orb->transform.SetLocalScale({2.f, 2.f, 1.f});
    EXPECT_NE(Physics2D::OverlapCircle({10.9f, 0.f}, 0.05f), nullptr);

    orb->transform.SetPosition({20.f, 0.f, 0.f});
    EXPECT_EQ(Physics2D::OverlapCircle({10.f, 0.f}, 0.1f), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({20.f, 0.f}, 0.1f), nullptr);

    // Counted before the object goes inactive, since its body must leave the world and not just be
    // skipped by queries.
    const int bodies = World().BodyCount();
    orb->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapCircle({20.f, 0.f}, 0.1f), nullptr);
    EXPECT_EQ(World().BodyCount(), bodies - 1);
}

TEST_F(Queries, ChildColliderMovesWithItsBody) {
    SceneObject* parent = scene->CreateObject("Saucer");
    parent->transform.SetPosition({0.f, 3.f, 0.f});
    auto* rb = parent->AddComponent<Rigidbody2D>();
    // The dome is created under the parent that already has the rigidbody. Its collider joins that
    // body, which is why the world counts one body and not two.
    SceneObject* dome = scene->CreateObject("Dome", parent);
    dome->transform.SetLocalPosition({0.f, 1.f, 0.f});
    auto* collider = dome->AddComponent<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.25f); });

    EXPECT_EQ(collider->AttachedRigidbody(), rb);
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 4.f}, 0.1f), collider);
    EXPECT_EQ(World().BodyCount(), 1);

    rb->SetVelocity({2.f, 0.f});
    Physics2D::SetGravity({0.f, 0.f});
    // 2 per second for 50 steps of 0.02 seconds moves the parent by 2. Gravity is off, so the dome
    // stays at height 3 + 1 = 4.
    Steps(50);
    EXPECT_NEAR(dome->transform.Position().x, 2.f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapCircle({2.f, 4.f}, 0.1f), collider);
}

// circle picks the shape: true gives a circle of radius 0.5, false a box of 2 by 1. Both are
// centred on (1, 1) before scale and turn apply.
struct ClosestCase {
    const char* name;
    bool circle;
    Vector3 scale;
    float degrees;
    Vector2 from;
    Vector2 expected;
};

void PrintTo(const ClosestCase& c, std::ostream* os) { *os << c.name; }

class ClosestPoint : public PhysicsFixture, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPoint, LiesOnTheScaledOutlineOrIsThePointItself) {
    const ClosestCase& c = GetParam();
    SceneObject* o = scene->CreateObject("Shape");
    o->transform.SetPosition({1.f, 1.f, 0.f});
    o->transform.SetLocalScale(c.scale);
    o->transform.SetRotation(Quaternion::Euler(0.f, 0.f, c.degrees));
    Collider2D* collider = nullptr;
    if (c.circle) {
        collider = o->AddComponent<CircleCollider2D>([](CircleCollider2D& s) { s.SetRadius(0.5f); });
    } else {
        collider = o->AddComponent<BoxCollider2D>([](BoxCollider2D& s) { s.SetSize({2.f, 1.f}); });
    }

    // No rigidbody is added and no step runs, so the answer must come from the transform as it
    // stands.
    const Vector2 p = collider->ClosestPoint(c.from);

    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
}

// Scaled by 2, the circle has radius 1 and ends at x = 2. The second point is about 0.22 from the
// centre, so it is inside and comes back unchanged. The straight box covers x 0 to 2 and y 0.5 to
// 1.5; turned by 90 degrees it covers x 0.5 to 1.5 and y 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPoint,
    ::testing::Values(ClosestCase{"CircleScaled", true, {2.f, 2.f, 1.f}, 0.f, {4.f, 1.f}, {2.f, 1.f}},
                      ClosestCase{"CircleInside", true, {1.f, 1.f, 1.f}, 0.f, {1.2f, 1.1f}, {1.2f, 1.1f}},
                      ClosestCase{"BoxFace", false, {1.f, 1.f, 1.f}, 0.f, {1.5f, 4.f}, {1.5f, 1.5f}},
                      ClosestCase{"BoxTurned", false, {1.f, 1.f, 1.f}, 90.f, {1.f, 4.f}, {1.f, 2.f}},
                      ClosestCase{"BoxCorner", false, {1.f, 1.f, 1.f}, 0.f, {5.f, 5.f}, {2.f, 1.5f}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace moo::test
