/*
 * Checks that physics bodies follow the life of their scene objects: being switched off and on,
 * destroyed, or taken out of the simulation. Most tests drop a ball towards a floor, step the
 * world, and read two things: the contacts collected by the recorders and how far the ball fell.
 * Queries and body counts show that a change takes effect at once, before the next step. The last
 * test applies random operations and compares the body count with one computed from the components
 * after each frame.
 */
#include "PhysicsFixture.h"

namespace moo::test {
namespace {

class BodyLifecycle : public PhysicsFixture {
protected:
    SceneObject* Floor() { return Wall("Floor", {0.f, -1.f}, {10.f, 1.f}); }
};

struct SwitchCase {
    const char* name;
    bool switchBall;
};

// GoogleTest finds this by argument lookup and prints the name instead of raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class DisabledCollider : public BodyLifecycle, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DisabledCollider, GetsNoContactsAndLetsThingsThrough) {
    SceneObject* floor = Floor();
    SceneObject* ball = Ball("Orb", {0.f, 1.f}, 0.3f);
    // A contact needs both colliders, so switching off either side must give the same result.
    SceneObject* off = GetParam().switchBall ? ball : floor;
    off->GetComponent<Collider2D>()->SetEnabled(false);

    Steps(60);

    EXPECT_TRUE(Recorder(ball).collisions.empty());
    EXPECT_TRUE(Recorder(floor).collisions.empty());
    // Well below the floor, which is placed at y = -1, so the ball went through instead of resting
    // on it.
    EXPECT_LT(Body(ball).Position().y, -2.f);
}

INSTANTIATE_TEST_SUITE_P(Sides, DisabledCollider,
                         ::testing::Values(SwitchCase{"BallCollider", true}, SwitchCase{"FloorCollider", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodyLifecycle, InactiveObjectHasNoBodyUntilItComesBack) {
    SceneObject* ball = Ball("Orb", {0.f, 0.f}, 0.3f);
    Floor();
    // The ball's rigidbody gives one body, and the floor's collider, with no rigidbody above it,
    // the other.
    EXPECT_EQ(World().BodyCount(), 2);

    ball->SetActive(false);
    EXPECT_EQ(World().BodyCount(), 1);
    // No step has run since SetActive, so the query must already miss the object.
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 0.1f), nullptr);

    ball->SetActive(true);
    EXPECT_EQ(World().BodyCount(), 2);
    Steps(60);
    // Back in the simulation, the ball falls and lands as if new.
    EXPECT_EQ(Recorder(ball).collisions.size(), 1u);
}

TEST_F(BodyLifecycle, DestroyedObjectLeavesTheSimulationBeforeItsHooksRun) {
    SceneObject* floor = Floor();
    SceneObject* ball = Ball("Orb", {0.f, 1.f}, 0.3f);
    scene->Destroy(floor);

    // Same frame: the floor's memory and hooks wait for the end of the frame, its body does not.
    Steps(60);

    EXPECT_TRUE(Recorder(ball).collisions.empty());
    // The ball fell past the place of the floor although FlushDestroyed had not run yet.
    EXPECT_LT(Body(ball).Position().y, -2.f);
    scene->FlushDestroyed();
    EXPECT_EQ(World().BodyCount(), 1);
}

TEST_F(BodyLifecycle, PairsWithAnObjectDestroyedByAnEarlierHandlerAreDropped) {
    SceneObject* floor = Floor();
    SceneObject* left = Ball("Left", {-2.f, 1.f}, 0.3f);
    SceneObject* right = Ball("Right", {2.f, 1.f}, 0.3f);
    // Destroys the floor from within the delivery of contacts, while the other ball's pair is
    // still waiting.
    Recorder(floor).onCollision = [this, floor](const Collision2D&) { scene->Destroy(floor); };

    Steps(60);

    // Both land in the same step; the floor goes with the first delivery.
    EXPECT_EQ(Recorder(floor).collisions.size(), 1u);
    // Either ball may be delivered first, so only the sum is checked.
    EXPECT_EQ(Recorder(left).collisions.size() + Recorder(right).collisions.size(), 1u);
    EXPECT_LT(Body(left).Position().y, -2.f);
    EXPECT_LT(Body(right).Position().y, -2.f);
}

TEST_F(BodyLifecycle, SwitchedOffComponentsAndTheBodyObjectOfAChildColliderHearContacts) {
    Floor();
    SceneObject* orb = scene->CreateObject("Orb");
    orb->transform.SetPosition({0.f, 1.f, 0.f});
    auto* rb = orb->AddComponent<Rigidbody2D>();
    auto* sleeper = orb->AddComponent<ContactRecorder>();
    // A disabled component still has to receive contacts.
    sleeper->SetEnabled(false);
    // The collider sits on a child while the rigidbody is on the parent, so the contact has to
    // reach the recorders on both objects.
    SceneObject* shell = scene->CreateObject("Shell", orb);
    auto* collider = shell->AddComponent<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.3f); });
    auto* own = shell->AddComponent<ContactRecorder>();

    Steps(60);

    ASSERT_EQ(sleeper->collisions.size(), 1u);
    ASSERT_EQ(own->collisions.size(), 1u);
    // Here otherCollider and otherRigidbody name the orb's own side of the contact, not the
    // floor's.
    EXPECT_EQ(sleeper->collisions[0].otherCollider, collider);
    EXPECT_EQ(sleeper->collisions[0].otherRigidbody, rb);
    // The normal points up, from the floor towards the orb.
    EXPECT_EQ(sleeper->collisions[0].GetContact(0).normal, (Vector2{0.f, 1.f}));
}

TEST_F(BodyLifecycle, SetSimulatedFalseFreezesTheBodyAndKeepsItsVelocity) {
    Floor();
    SceneObject* ball = Ball("Orb", {0.f, 3.f}, 0.3f);
    Steps(10);
    Rigidbody2D& rb = Body(ball);
    const Vector2 before = rb.Position();
    const Vector2 velocity = rb.Velocity();
    // Makes sure the ball is really falling, otherwise the frozen velocity below would prove
    // little.
    ASSERT_LT(velocity.y, -1.f);

    rb.SetSimulated(false);
    Steps(100);
    // Compared exactly, since nothing may touch the body while it is out of the simulation.
    EXPECT_EQ(rb.Position(), before);
    EXPECT_EQ(rb.Velocity(), velocity);
    EXPECT_EQ(ball->transform.Position().XY(), before);
    // Overlap queries skip a body that is not simulated, too.
    EXPECT_EQ(Physics2D::OverlapCircle(before, 0.1f), nullptr);

    rb.SetSimulated(true);
    Steps(1);
    // The kept velocity carries on, so a single step already moves the ball lower.
    EXPECT_LT(rb.Position().y, before.y);
    Steps(100);
    EXPECT_EQ(Recorder(ball).collisions.size(), 1u);
}

// Random switching on and off, destruction and layer changes, checked against the rule: one
// Box2D body per switched-on Rigidbody2D and per switched-on collider with no body above it.
TEST_F(BodyLifecycle, BodyCountFollowsTheComponentsThroughRandomChurn) {
    Floor();
    // Handles turn empty when their object is destroyed, where plain pointers would dangle.
    std::vector<Handle<SceneObject>> objects;
    // Simulated is left out on purpose of the count: a body taken out of the simulation still
    // exists.
    auto expectedBodies = [this] {
        int count = 0;
        for (Rigidbody2D* rb : scene->FindObjectsOfType<Rigidbody2D>()) count += rb->IsActiveAndEnabled() ? 1 : 0;
        for (Collider2D* c : scene->FindObjectsOfType<Collider2D>())
            count += c->IsActiveAndEnabled() && c->AttachedRigidbody() == nullptr ? 1 : 0;
        return count;
    };
    for (int frame = 0; frame < 200; ++frame) {
        const int op = Random::IntInclusive(0, 5);
        SceneObject* some =
            objects.empty() ? nullptr : objects[Random::IntExclusive(0, static_cast<int>(objects.size()))].Get();
        if (op == 0 || some == nullptr) {
            // A body with its collider on a child, or a static collider.
            SceneObject* o = scene->CreateObject("Thing");
            o->transform.SetPosition({Random::Range(-3.f, 3.f), Random::Range(0.f, 3.f)});
            // With a rigidbody, the shell's collider attaches to it and the pair counts as one
            // body; without one, the collider counts for itself.
            if (Random::IntInclusive(0, 1) == 1) o->AddComponent<Rigidbody2D>();
            SceneObject* shell = scene->CreateObject("Shell", o);
            shell->AddComponent<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.2f); });
            shell->AddComponent<ContactRecorder>();
            objects.emplace_back(o);
        } else if (op == 1) {
            some->SetActive(!some->ActiveSelf());
        } else if (op == 2) {
            // Child 0 is the shell made along with the object, which carries the collider.
            Collider2D* c = some->Child(0)->GetComponent<Collider2D>();
            c->SetEnabled(!c->Enabled());
        } else if (op == 3) {
            scene->Destroy(some);
        } else if (op == 4) {
            // A layer change must leave the number of bodies as it is.
            some->Child(0)->SetLayer(Random::IntInclusive(0, 3));
        } else if (Rigidbody2D* rb = some->GetComponent<Rigidbody2D>()) {
            rb->SetSimulated(!rb->Simulated());
        }
        Steps(1);
        // Destroyed objects have to be gone before the handles are purged and the bodies counted,
        // or the next round could pick a dying object.
        scene->FlushDestroyed();
        std::erase_if(objects, [](const Handle<SceneObject>& h) { return !h; });
        // Stops at the first mismatch, as later frames would only repeat it, and names the
        // operation that led there.
        ASSERT_EQ(World().BodyCount(), expectedBodies()) << "frame " << frame << ", operation " << op;
    }
}

}  // namespace
}  // namespace moo::test
