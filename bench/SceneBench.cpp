// The real game scene, built by the game's own templates, at its heaviest (boss level 20 with 120
// orbs, 300 coins, 150 shots and 6 particle systems) and at its usual scale (8 orbs and a dozen
// coins and shots). Each figure runs beside its floor:
// - a frame of logic and physics, against a bare Box2D world stepping the same bodies (same shapes,
//   places, speeds and layer filtering) as often as the game steps in a frame;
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
#include "player/Projectile.h"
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
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace moo;
using namespace moo::bench;
namespace fs = std::filesystem;

/// Steps a fresh bare copy takes before it is timed: its pairs found and its contacts warm.
constexpr int SettlingSteps = 3;

/// A bare Box2D copy of every body and collider in the scene.
class BareCopy {
public:
    explicit BareCopy(Scene& scene) : world(b2Vec2(Physics2D::Gravity().x, Physics2D::Gravity().y)) { AddNew(scene); }
    /// Copies what the scene has that the copy has not yet: the bodies a frame makes anew.
    void AddNew(Scene& scene) {
        std::vector<std::pair<const Rigidbody2D*, b2Body*>> fresh;
        for (Collider2D* collider : scene.FindObjectsOfType<Collider2D>()) {
            if (!collider->Enabled() || !copied.insert(collider).second) continue;
            const Rigidbody2D* rb = collider->AttachedRigidbody();
            if (rb != nullptr && !rb->Simulated()) continue;
            // One body per rigidbody, as in the game: colliders on it and on its children are its fixtures.
            const bool newBody = rb != nullptr && !bodies.contains(rb);
            b2Body* body = rb != nullptr ? BodyOf(*rb) : StaticBodyAt(collider->GetTransform());
            if (newBody) fresh.emplace_back(rb, body);
            const Transform& own = collider->GetTransform();
            const Vector3 scale = own.LossyScale();
            const Vector2 offset = collider->Offset();
            const b2Vec2 center = body->GetLocalPoint(b2Vec2(own.TransformPoint({offset.x, offset.y, 0.f}).x,
                                                             own.TransformPoint({offset.x, offset.y, 0.f}).y));
            const float angle = own.Rotation().ZAngle() * Mathf::Deg2Rad - body->GetAngle();
            b2CircleShape circle;
            b2PolygonShape box;
            b2FixtureDef fixture;
            if (const auto* c = dynamic_cast<const CircleCollider2D*>(collider)) {
                circle.m_radius = c->Radius() * std::max(std::abs(scale.x), std::abs(scale.y));
                circle.m_p = center;
                fixture.shape = &circle;
            } else if (const auto* b = dynamic_cast<const BoxCollider2D*>(collider)) {
                box.SetAsBox(std::max(0.01f, b->Size().x * std::abs(scale.x) / 2),
                             std::max(0.01f, b->Size().y * std::abs(scale.y) / 2), center, angle);
                fixture.shape = &box;
            } else {
                continue;
            }
            fixture.density = 1.f;
            fixture.isSensor = collider->IsTrigger();
            const int layer = collider->Object().Layer();
            fixture.filter.categoryBits = static_cast<uint16>(1u << (layer % 16));
            fixture.filter.maskBits = static_cast<uint16>(Physics2D::GetLayerCollisionMask(layer) & 0xFFFFu);
            body->CreateFixture(&fixture);
            ++colliders;
        }
        for (const auto& [rb, body] : fresh) {
            // The game's bodies weigh what they are set to, whatever their shapes' areas.
            if (body->GetType() != b2_dynamicBody) continue;
            b2MassData mass;
            body->GetMassData(&mass);
            if (mass.mass > 0.f) mass.I *= rb->Mass() / mass.mass;
            mass.mass = rb->Mass();
            body->SetMassData(&mass);
        }
    }
    void Step() { world.Step(Time::FixedDeltaTime(), 8, 3); }
    int Bodies() const { return world.GetBodyCount(); }
    int colliders = 0;

private:
    b2Body* BodyOf(const Rigidbody2D& rb) {
        if (const auto found = bodies.find(&rb); found != bodies.end()) return found->second;
        b2BodyDef def;
        def.position.Set(rb.Position().x, rb.Position().y);
        def.angle = rb.Rotation() * Mathf::Deg2Rad;
        def.type = rb.BodyType() == ERigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : rb.BodyType() == ERigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                  : b2_staticBody;
        def.linearVelocity.Set(rb.Velocity().x, rb.Velocity().y);
        // Shots are kinematic bodies the game moves by code, straight up at their speed.
        if (const auto* shot = rb.Object().GetComponent<Projectile>()) def.linearVelocity.Set(0.f, shot->speed);
        def.angularVelocity = rb.AngularVelocity() * Mathf::Deg2Rad;
        def.gravityScale = rb.GravityScale();
        def.linearDamping = rb.Drag();
        def.angularDamping = rb.AngularDrag();
        def.fixedRotation = rb.FreezeRotation();
        def.awake = !rb.IsSleeping();
        b2Body* body = world.CreateBody(&def);
        bodies.emplace(&rb, body);
        return body;
    }
    b2Body* StaticBodyAt(const Transform& at) {
        b2BodyDef def;
        def.position.Set(at.Position().x, at.Position().y);
        def.angle = at.Rotation().ZAngle() * Mathf::Deg2Rad;
        return world.CreateBody(&def);
    }

    b2World world;
    std::map<const Rigidbody2D*, b2Body*> bodies;
    std::set<const Collider2D*> copied;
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
    bodiesIn[name] = BareCopy(field.ActiveScene()).Bodies();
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
    // The game steps its physics on a fixed clock: a 60 Hz frame holds this many steps on average.
    const double stepsPerFrame = (1.0 / 60.0) / Time::FixedDeltaTime();
    double carried = 0.0;
    std::optional<BareCopy> bare;
    for (auto _ : state) {
        // A copy of the bodies as the game's own frame has just left them (not a world left to
        // drift, where shots fly off and coins fall asleep), with a few steps to settle its contacts.
        state.PauseTiming();
        field.TopUp(load);
        field.Frame();
        bare.reset();
        bare.emplace(field.ActiveScene());
        for (int i = 0; i < SettlingSteps; ++i) bare->Step();
        // Then, as the game's world does before each frame, it takes in what that frame destroyed made again.
        field.TopUp(load);
        bare->AddNew(field.ActiveScene());
        state.ResumeTiming();
        for (carried += stepsPerFrame; carried >= 1.0; carried -= 1.0) bare->Step();
    }
    state.counters["bodies"] = bare ? bare->Bodies() : 0;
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
        "bare Box2D", 1e-3, "ms", "at most 1.3x and under 1 ms");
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
