// The real game scene, built by the game's own templates, at its heaviest (boss level 20 with 120
// orbs, 300 coins, 150 shots and 6 particle systems) and at its usual scale (8 orbs and a dozen
// coins and shots). Each figure runs beside its floor:
// - a frame of logic and physics, against a bare Box2D world kept warm from frame to frame that
//   follows the game's bodies (same shapes, places, speeds and layer filtering; shots flying on
//   their velocity, as the game's do) and steps as often as the game steps in that frame;
// - the physics stage of that frame alone (what code moved brought into Box2D, the steps, poses
//   written back, contacts delivered), against the same bare world.
// The same scene's render rows are bench_render's.
// The cow is shielded by the game's own invincibility so that the level goes on, and what the
// frame destroyed is made again between frames, outside the timing.

#include "bonuses/CoinBehaviour.h"
#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/EngineState.h"
#include "player/PlayerInvincibility.h"
#include "player/PlayerShoot.h"
#include "scene/GameScene.h"
#include "scene/OrbTemplates.h"
#include "tools/AutoplayPlayer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <box2d/box2d.h>
#include "GameField.h"
#include "RatioReporter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace moo;
using namespace moo::bench;
namespace fs = std::filesystem;

/// A bare Box2D world that follows the game's bodies from frame to frame, stepped warm: it is made
/// once and kept, so its pairs, contacts and broadphase carry over from step to step as in the
/// game's own world. Before each frame (outside the timing) it takes in the bodies the game made,
/// lets go of those the game removed, redoes a shape whose size the game changed (orbs growing in),
/// and takes the game's velocities, so that its bodies move as the game moves them (shots fly on
/// their bodies' velocity in the game too). A body that drifted more than `Drift` from
/// the game's (a teleport of the game's, a pooled object used again elsewhere) is put back where
/// the game has it, which the next step pays for as the game's world does; the counter
/// "re-placed" says how often that happens.
class BareMirror {
public:
    explicit BareMirror(Scene& scene) : world(b2Vec2(Physics2D::Gravity().x, Physics2D::Gravity().y)) { Follow(scene); }

    /// Brings the copy to the game's set of bodies and their motion; how many were put back.
    int Follow(Scene& scene) {
        LetGo();
        int replaced = 0;
        for (auto& [rb, entry] : bodies) replaced += Track(entry) ? 1 : 0;
        for (Collider2D* collider : scene.FindObjectsOfType<Collider2D>()) {
            if (!collider->IsActiveAndEnabled()) continue;
            const Rigidbody2D* rb = collider->AttachedRigidbody();
            if (rb != nullptr && (!rb->Simulated() || !rb->IsActiveAndEnabled())) continue;
            const auto known = shapes.find(collider);
            if (known != shapes.end() && std::abs(Extent(*collider) - known->second.extent) <=
                                             ShapeChange * std::max(known->second.extent, 1e-3f))
                continue;
            if (known != shapes.end()) {
                known->second.body->DestroyFixture(known->second.fixture);
                shapes.erase(known);
            }
            AddShape(*collider, rb != nullptr ? BodyOf(*rb) : StaticBodyAt(collider->GetTransform()));
        }
        for (auto& [rb, entry] : bodies)
            if (entry.fresh) Weigh(entry);
        return replaced;
    }
    /// Timed; a call of its own like the game's timed frame (--toggle-collect='*BareMirror::Step*').
    [[gnu::noinline]] void Step() { world.Step(Time::FixedDeltaTime(), 8, 3); }
    int Bodies() const { return world.GetBodyCount(); }

private:
    /// Farther than this from the game's place, a body is put back.
    static constexpr float Drift = 0.5f;
    /// A shape is made again when its size changed by more than this fraction.
    static constexpr float ShapeChange = 0.1f;

    struct Body {
        Handle<Rigidbody2D> rb;
        b2Body* body = nullptr;
        bool fresh = true;
    };
    struct Shape {
        Handle<Collider2D> collider;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        float extent = 0.f;
    };

    static float Extent(const Collider2D& collider) {
        const Vector3 scale = collider.GetTransform().LossyScale();
        if (const auto* c = dynamic_cast<const CircleCollider2D*>(&collider))
            return c->Radius() * std::max(std::abs(scale.x), std::abs(scale.y));
        if (const auto* b = dynamic_cast<const BoxCollider2D*>(&collider))
            return std::max(b->Size().x * std::abs(scale.x), b->Size().y * std::abs(scale.y));
        return 0.f;
    }

    /// Removes what the game no longer simulates: bodies, then shapes switched off or gone.
    void LetGo() {
        for (auto it = bodies.begin(); it != bodies.end();) {
            const Rigidbody2D* rb = it->second.rb.Get();
            if (rb != nullptr && rb->Simulated() && rb->IsActiveAndEnabled()) {
                ++it;
                continue;
            }
            std::erase_if(shapes, [body = it->second.body](const auto& s) { return s.second.body == body; });
            world.DestroyBody(it->second.body);
            it = bodies.erase(it);
        }
        for (auto it = shapes.begin(); it != shapes.end();) {
            const Collider2D* collider = it->second.collider.Get();
            if (collider != nullptr && collider->IsActiveAndEnabled()) {
                ++it;
                continue;
            }
            it->second.body->DestroyFixture(it->second.fixture);
            it = shapes.erase(it);
        }
    }

    /// Takes the game's velocities; puts the body back when it drifted away. Whether it did.
    bool Track(Body& entry) {
        const Rigidbody2D& rb = *entry.rb.Get();
        b2Body& body = *entry.body;
        entry.fresh = false;
        if (body.GetType() == b2_staticBody) return false;
        const Vector2 velocity = rb.Velocity();
        if (FromBox2D(body.GetLinearVelocity()) != velocity && !(rb.IsSleeping() && !body.IsAwake()))
            body.SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        const float spin = rb.AngularVelocity() * Mathf::Deg2Rad;
        if (body.GetAngularVelocity() != spin && !rb.IsSleeping()) body.SetAngularVelocity(spin);
        const Vector2 at = rb.Position();
        if ((FromBox2D(body.GetPosition()) - at).Magnitude() <= Drift) return false;
        body.SetTransform(b2Vec2(at.x, at.y), body.GetAngle());
        return true;
    }

    static Vector2 FromBox2D(b2Vec2 v) { return {v.x, v.y}; }

    void AddShape(const Collider2D& collider, b2Body* body) {
        const Transform& own = collider.GetTransform();
        const Vector3 scale = own.LossyScale();
        const Vector2 offset = collider.Offset();
        const Vector3 at = own.TransformPoint({offset.x, offset.y, 0.f});
        const b2Vec2 center = body->GetLocalPoint(b2Vec2(at.x, at.y));
        const float angle = own.Rotation().ZAngle() * Mathf::Deg2Rad - body->GetAngle();
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef fixture;
        if (const auto* c = dynamic_cast<const CircleCollider2D*>(&collider)) {
            circle.m_radius = c->Radius() * std::max(std::abs(scale.x), std::abs(scale.y));
            circle.m_p = center;
            fixture.shape = &circle;
        } else if (const auto* b = dynamic_cast<const BoxCollider2D*>(&collider)) {
            box.SetAsBox(std::max(0.01f, b->Size().x * std::abs(scale.x) / 2),
                         std::max(0.01f, b->Size().y * std::abs(scale.y) / 2), center, angle);
            fixture.shape = &box;
        } else {
            return;
        }
        fixture.density = 1.f;
        fixture.isSensor = collider.IsTrigger();
        const int layer = collider.Object().Layer();
        fixture.filter.categoryBits = static_cast<uint16>(1u << (layer % 16));
        fixture.filter.maskBits = static_cast<uint16>(Physics2D::GetLayerCollisionMask(layer) & 0xFFFFu);
        shapes[&collider] = Shape{Handle<Collider2D>(const_cast<Collider2D*>(&collider)), body,
                                  body->CreateFixture(&fixture), Extent(collider)};
    }

    /// The game's bodies weigh what they are set to, whatever their shapes' areas.
    static void Weigh(Body& entry) {
        if (entry.body->GetType() != b2_dynamicBody) return;
        b2MassData mass;
        entry.body->GetMassData(&mass);
        if (mass.mass > 0.f) mass.I *= entry.rb->Mass() / mass.mass;
        mass.mass = entry.rb->Mass();
        entry.body->SetMassData(&mass);
    }

    b2Body* BodyOf(const Rigidbody2D& rb) {
        if (const auto found = bodies.find(&rb); found != bodies.end()) return found->second.body;
        b2BodyDef def;
        def.position.Set(rb.Position().x, rb.Position().y);
        def.angle = rb.Rotation() * Mathf::Deg2Rad;
        def.type = rb.BodyType() == ERigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : rb.BodyType() == ERigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                  : b2_staticBody;
        Body entry{Handle<Rigidbody2D>(const_cast<Rigidbody2D*>(&rb))};
        def.linearVelocity.Set(rb.Velocity().x, rb.Velocity().y);
        def.angularVelocity = rb.AngularVelocity() * Mathf::Deg2Rad;
        def.gravityScale = rb.GravityScale();
        def.linearDamping = rb.Drag();
        def.angularDamping = rb.AngularDrag();
        def.fixedRotation = rb.FreezeRotation();
        def.awake = !rb.IsSleeping();
        entry.body = world.CreateBody(&def);
        return bodies.emplace(&rb, entry).first->second.body;
    }
    b2Body* StaticBodyAt(const Transform& at) {
        b2BodyDef def;
        def.position.Set(at.Position().x, at.Position().y);
        def.angle = at.Rotation().ZAngle() * Mathf::Deg2Rad;
        return world.CreateBody(&def);
    }

    b2World world;
    std::map<const Rigidbody2D*, Body> bodies;
    std::map<const Collider2D*, Shape> shapes;
};

std::map<std::string, double> bodiesIn;

void LogicFrames(benchmark::State& state, const Load& load, const char* name) {
    GameField field(false);
    field.TopUp(load);
    for (int i = 0; i < 10; ++i) field.Frame();
    double madeAgain = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        madeAgain += field.TopUp(load);
        field.Steer();
        state.ResumeTiming();
        field.TimedFrame();
    }
    if (!field.Playing()) state.SkipWithError(("the level ended under the benchmark: " + field.Phase()).c_str());
    // Shots struck and coins picked up in a frame are made again before the next one.
    state.counters["made again"] =
        madeAgain / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    bodiesIn[name] = BareMirror(field.ActiveScene()).Bodies();
    if (const auto* physics = field.ActiveScene().FindFacility<PhysicsWorld>())
        state.counters["game bodies"] = physics->BodyCount();
    state.counters["bodies"] = bodiesIn[name];
}

/// The same frames, timed over the physics stage only.
void PhysicsStage(benchmark::State& state, const Load& load) {
    GameField field(false);
    field.TopUp(load);
    for (int i = 0; i < 10; ++i) field.Frame();
    for (auto _ : state) {
        field.TopUp(load);
        field.Steer();
        field.TimedFrame();
        state.SetIterationTime(field.LastPhysicsSeconds());
    }
    if (!field.Playing()) state.SkipWithError(("the level ended under the benchmark: " + field.Phase()).c_str());
}

void BareSteps(benchmark::State& state, const Load& load) {
    GameField field(false);
    field.TopUp(load);
    for (int i = 0; i < 10; ++i) field.Frame();
    // The game steps its physics on a fixed clock over its scaled time; the copy steps as often, so
    // that it rests in the frames a tutorial card stops the game's clock.
    double carried = 0.0;
    double steps = 0.0;
    double replaced = 0.0;
    BareMirror bare(field.ActiveScene());
    for (auto _ : state) {
        // The copy takes the game's bodies as the next game frame starts with them, then both go
        // on: the game's frame outside the timing, the copy's steps of that frame timed.
        state.PauseTiming();
        field.TopUp(load);
        replaced += bare.Follow(field.ActiveScene());
        field.Frame();
        state.ResumeTiming();
        for (carried += Time::DeltaTime() / Time::FixedDeltaTime(); carried >= 1.0 - 1e-6; carried -= 1.0, ++steps)
            bare.Step();
    }
    state.counters["steps a frame"] =
        steps / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["bodies"] = bare.Bodies();
    state.counters["re-placed"] =
        replaced / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_HeaviestLogicAndPhysics(benchmark::State& state) { LogicFrames(state, Heaviest, "heaviest"); }
void BM_HeaviestPhysicsStage(benchmark::State& state) { PhysicsStage(state, Heaviest); }
void BM_HeaviestBareBox2D(benchmark::State& state) { BareSteps(state, Heaviest); }
void BM_UsualLogicAndPhysics(benchmark::State& state) { LogicFrames(state, Usual, "usual"); }
void BM_UsualPhysicsStage(benchmark::State& state) { PhysicsStage(state, Usual); }
void BM_UsualBareBox2D(benchmark::State& state) { BareSteps(state, Usual); }

constexpr int Frames = 300;

}  // namespace

BENCHMARK(BM_HeaviestLogicAndPhysics)
    ->Iterations(Frames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestPhysicsStage)
    ->Iterations(Frames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestBareBox2D)
    ->Iterations(Frames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UsualLogicAndPhysics)
    ->Iterations(Frames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UsualPhysicsStage)
    ->Iterations(Frames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UsualBareBox2D)
    ->Iterations(Frames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) {
    moo::bench::RatioReporter reporter;
    if (!moo::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    fs::remove_all(DataFolder());
    const auto& m = reporter.medians;
    auto row = [&m](const char* what, const char* ours, const char* floor, const char* floorName, double unit,
                    const char* unitName, const char* target) {
        const auto a = m.find(ours);
        const auto b = m.find(floor);
        if (a == m.end() || b == m.end() || b->second <= 0.0) return;
        std::printf("| %s | %.3f %s | %.3f %s (%s) | %.2f | %s |\n", what, a->second * unit, unitName, b->second * unit,
                    unitName, floorName, a->second / b->second, target);
    };
    std::printf("| figure | ours | floor | ratio | target |\n|---|---|---|---|---|\n");
    row("logic and physics per frame, heaviest scene", "BM_HeaviestLogicAndPhysics", "BM_HeaviestBareBox2D",
        "bare Box2D", 1e-3, "ms", "at most 1.1x and under 0.6 ms");
    row("physics stage per frame, heaviest scene", "BM_HeaviestPhysicsStage", "BM_HeaviestBareBox2D", "bare Box2D",
        1e-3, "ms", "at most 1.3x");
    row("logic and physics per frame, usual scale", "BM_UsualLogicAndPhysics", "BM_UsualBareBox2D", "bare Box2D", 1e-3,
        "ms", "at most 1.3x");
    row("physics stage per frame, usual scale", "BM_UsualPhysicsStage", "BM_UsualBareBox2D", "bare Box2D", 1e-3, "ms",
        "at most 1.3x");
    // The physics stage is timed by the frame runner's own clock, so it has no CPU time of its own.
    for (const auto& [what, ours, floor] :
         {std::tuple{"heaviest", "BM_HeaviestLogicAndPhysics", "BM_HeaviestBareBox2D"},
          std::tuple{"usual", "BM_UsualLogicAndPhysics", "BM_UsualBareBox2D"}}) {
        const auto a = reporter.cpuMedians.find(ours);
        const auto b = reporter.cpuMedians.find(floor);
        if (a == reporter.cpuMedians.end() || b == reporter.cpuMedians.end() || b->second <= 0.0) continue;
        std::printf("in CPU time, logic and physics per frame, %s: %.3f ms against %.3f ms of bare Box2D (%.2f)\n",
                    what, a->second * 1e-3, b->second * 1e-3, a->second / b->second);
    }
    for (const auto& [name, bodies] : bodiesIn) std::printf("bodies in the %s scene: %.0f\n", name.c_str(), bodies);
    return 0;
}
