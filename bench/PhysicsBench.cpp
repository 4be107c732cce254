// Our physics step on a busy field (150 bouncing orbs and 300 falling coins inside the four
// walls) against a bare Box2D world stepping the same bodies, built in the same order with the
// same values. The two worlds evolve identically, so the difference is our overhead: syncing
// transforms both ways, layer filtering, buffering and delivering contacts to components.

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include "RatioReporter.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace moo;

constexpr int orbCount = 150;
constexpr int coinCount = 300;
// At 0.02 s a step, the 50 untimed steps cover 1 s of play and the 500 timed ones 10 s. Both
// benchmarks use the same two counts, so their checksums are taken after the same 550 steps.
constexpr int warmupSteps = 50;
constexpr int measuredSteps = 500;
constexpr float step = 0.02f;
// The portrait play field: orthographic size 5, about 5.6 wide.
constexpr float halfWidth = 2.8f;
constexpr float halfHeight = 5.f;
constexpr float wallThickness = 4.f;

// `position` is the centre and `scale` the full width and height: OurField sets it as the
// transform's scale, BareField halves it for SetAsBox.
struct WallLayout {
    Vector2 position;
    Vector2 scale;
};

// `size` is the radius of a circle or half the side of a square, so a coin of 0.1 is 0.2 wide.
struct BodyLayout {
    bool circle;
    Vector2 position;
    Vector2 velocity;
    float size;
    float bounciness;
    float friction;
};

struct Layout {
    std::vector<WallLayout> walls;
    std::vector<BodyLayout> bodies;
};

// Built on the first call and kept, so both worlds read the same values in every repetition.
const Layout& FieldLayout() {
    static const Layout layout = [] {
        Layout l;
        const float t = wallThickness;
        // The inner faces lie on the field's edges: the top wall is centred at 5 + 2 = 7 and spans
        // 5 to 9. Widths of 11.2 and heights of 20 make the walls overlap at the corners, which
        // leaves no gap there.
        l.walls = {{{0.f, halfHeight + t / 2}, {4 * halfWidth, t}},
                   {{0.f, -halfHeight - t / 2}, {4 * halfWidth, t}},
                   {{-halfWidth - t / 2, 0.f}, {t, 4 * halfHeight}},
                   {{halfWidth + t / 2, 0.f}, {t, 4 * halfHeight}}};
        Random::Seed(7);
        for (int i = 0; i < orbCount; ++i) {
            // Drawn before the position because it insets x: at r = 0.2 the centre stays within
            // 2.6 of the middle, clear of the side walls.
            const float r = Random::Range(0.1f, 0.2f);
            const Vector2 at{Random::Range(-halfWidth + r, halfWidth - r), Random::Range(-4.5f, 0.f)};
            const float speed = Random::Range(1.f, 3.f) * (Random::Range(0.f, 1.f) > 0.5f ? 1.f : -1.f);
            l.bodies.push_back({true, at, {speed, 0.f}, r, 1.f, 0.f});
        }
        for (int i = 0; i < coinCount; ++i) {
            // The lowest coin edge is 0.5 - 0.1 = 0.4 and the highest orb edge 0 + 0.2 = 0.2, so
            // no coin starts inside an orb.
            const Vector2 at{Random::Range(-halfWidth + 0.1f, halfWidth - 0.1f), Random::Range(0.5f, 4.8f)};
            l.bodies.push_back({false, at, {0.f, 0.f}, 0.1f, 0.2f, 0.4f});
        }
        return l;
    }();
    return layout;
}

/// Counts what reaches the components, so delivery cannot be optimised away.
class ContactCounter : public Component {
public:
    // Shared by the counters of all bodies and kept from one field to the next, hence the reset
    // after the warm-up.
    static inline long contacts = 0;

protected:
    void OnCollisionEnter2D(const Collision2D&) override { ++contacts; }
};

struct OurField {
    Scene scene{"Bench"};
    PhysicsWorld* world = nullptr;

    OurField() {
        Scene::SetCurrent(&scene);
        // Walls first, then bodies in layout order, as in BareField: the order of creation affects
        // the order Box2D solves contacts in, and with it the rounding.
        for (const WallLayout& w : FieldLayout().walls) {
            SceneObject* wall = scene.CreateObject("Limit");
            wall->transform.SetPosition(w.position);
            wall->transform.SetLocalScale({w.scale.x, w.scale.y, 1.f});
            wall->AddComponent<BoxCollider2D>();
        }
        for (const BodyLayout& b : FieldLayout().bodies) {
            SceneObject* o = scene.CreateObject(b.circle ? "Orb" : "Coin");
            o->transform.SetPosition(b.position);
            o->AddComponent<Rigidbody2D>([&b](Rigidbody2D& rb) { rb.SetVelocity(b.velocity); });
            auto material = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{b.bounciness, b.friction});
            if (b.circle) {
                o->AddComponent<CircleCollider2D>([&](CircleCollider2D& c) {
                    c.SetRadius(b.size);
                    c.SetSharedMaterial(material);
                });
            } else {
                o->AddComponent<BoxCollider2D>([&](BoxCollider2D& c) {
                    // Full sides here, half extents in BareField.
                    c.SetSize({2 * b.size, 2 * b.size});
                    c.SetSharedMaterial(material);
                });
            }
            o->AddComponent<ContactCounter>();
        }
        world = &scene.Facility<PhysicsWorld>();
    }
    // Runs before `scene` itself is destroyed, so the current scene is never left pointing at a
    // dead one.
    ~OurField() { Scene::SetCurrent(nullptr); }

    // Steps the physics alone; the scene's Update is not called, so its cost stays out of the
    // figure.
    void Step() { world->Step(step); }
};

/// The same bodies in a Box2D world of its own, with the mass set the way Rigidbody2D sets it.
struct BareField {
    b2World world{b2Vec2(0.f, -9.81f)};
    std::vector<b2Body*> bodies;

    BareField() {
        for (const WallLayout& w : FieldLayout().walls) {
            b2BodyDef def;
            def.position.Set(w.position.x, w.position.y);
            b2PolygonShape box;
            box.SetAsBox(w.scale.x / 2, w.scale.y / 2, b2Vec2_zero, 0.f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1.f;
            // Restitution stays at Box2D's default of 0. Box2D takes the larger restitution of a
            // pair and the geometric mean of the frictions, so an orb (1 and 0) rebounds fully and
            // without friction.
            fixture.friction = PhysicsMaterial2D{}.friction;
            fixture.restitutionThreshold = Physics2D::BounceThreshold();
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
        for (const BodyLayout& b : FieldLayout().bodies) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(b.position.x, b.position.y);
            def.linearVelocity.Set(b.velocity.x, b.velocity.y);
            // Gravity, this damping and the solver iterations in Step are written out by hand; if
            // our physics changes one of them, it has to change here too or the checksums part.
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = b.size;
            b2PolygonShape box;
            box.SetAsBox(b.size, b.size, b2Vec2_zero, 0.f);
            b2FixtureDef fixture;
            fixture.shape = b.circle ? static_cast<const b2Shape*>(&circle) : &box;
            fixture.density = 1.f;
            fixture.friction = b.friction;
            fixture.restitution = b.bounciness;
            fixture.restitutionThreshold = Physics2D::BounceThreshold();
            // Copies the shape, so the locals may go, and computes the mass from the density, so
            // the override below has to come after it.
            body->CreateFixture(&fixture);
            b2MassData mass;
            body->GetMassData(&mass);
            // The inertia is scaled first, while the old mass is still there to divide by. A
            // circle of radius 0.2 has mass 0.126 and inertia 0.0025; at mass 1 the inertia
            // becomes 0.02.
            mass.I *= 1.f / mass.mass;
            mass.mass = 1.f;
            body->SetMassData(&mass);
            bodies.push_back(body);
        }
    }

    void Step() { world.Step(step, 8, 3); }
};

/// Where the bodies ended up, to show that both worlds ran the same simulation.
double Checksum(const std::vector<b2Vec2>& positions) {
    double sum = 0.0;
    // Weighted by index, so that swapped bodies show: (1, 2) then (0, 1) gives 5 + 2 = 7, the
    // other way round 1 + 10 = 11. Both callers must therefore list the bodies in the same order.
    for (std::size_t i = 0; i < positions.size(); ++i) sum += (i + 1) * (positions[i].x * 3.0 + positions[i].y);
    return sum;
}

// Overwritten by each repetition; main compares what the last ones left.
double ourChecksum = 0.0;
double bareChecksum = 0.0;

void BM_OurPhysicsStep(benchmark::State& state) {
    OurField field;
    for (int i = 0; i < warmupSteps; ++i) field.Step();
    ContactCounter::contacts = 0;
    for (auto _ : state) field.Step();
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(ContactCounter::contacts) / static_cast<double>(state.iterations()));
    std::vector<b2Vec2> positions;
    // The checksums can only agree if this yields the bodies in the order they were created, as
    // BareField's list does.
    for (const auto* rb : field.scene.FindObjectsOfType<Rigidbody2D>()) {
        const Vector2 p = rb->Position();
        positions.emplace_back(p.x, p.y);
    }
    ourChecksum = Checksum(positions);
}

void BM_BareBox2DStep(benchmark::State& state) {
    BareField field;
    for (int i = 0; i < warmupSteps; ++i) field.Step();
    for (auto _ : state) field.Step();
    std::vector<b2Vec2> positions;
    for (const b2Body* body : field.bodies) positions.push_back(body->GetPosition());
    bareChecksum = Checksum(positions);
}

// The fixed iteration count keeps the library from choosing its own, which would end the two
// worlds at different steps. The repetitions supply the median that RatioReporter keeps.
BENCHMARK(BM_OurPhysicsStep)
    ->Iterations(measuredSteps)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)
    ->Iterations(measuredSteps)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    moo::bench::RatioReporter reporter;
    if (!moo::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    const auto ours = reporter.medians.find("BM_OurPhysicsStep");
    const auto bare = reporter.medians.find("BM_BareBox2DStep");
    // A filter may have left out one of the two; without both medians there is no ratio to print,
    // which is not a failure.
    if (ours == reporter.medians.end() || bare == reporter.medians.end() || bare->second <= 0.0) return 0;
    std::printf("physics step, median: ours %.1f us, bare Box2D %.1f us, ratio %.3f (target at most 1.2)\n",
                ours->second, bare->second, ours->second / bare->second);
    // Compared exactly, with no tolerance: a difference in the last bit prints "no". The exit code
    // stays 0 either way.
    std::printf("same simulation in both worlds: %s\n", ourChecksum == bareChecksum ? "yes" : "no");
    return 0;
}
