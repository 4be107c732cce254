// Headless software rendering at 540x960: the sprite, particle and effect costs of one frame.
// The whole frame (clear, cull, sort, draw) is timed; the aim is under 4 ms for 500 sprites
// and 1,000 live particles.

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace moo;

struct Options {
    int sprites = 500;
    int particles = 1000;
    bool turned = false;      // every sprite turned about z
    bool dissolving = false;  // every sprite mid-dissolve with a rim colour
};

class BenchScene {
public:
    explicit BenchScene(const Options& options) {
        ArtLibrary::Instance().SetArtFolder(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                            "tests/platform/render/fixtures/art");
        Time::Reset();
        Random::Seed(7);
        Scene::SetCurrent(&scene);
        RenderSettings settings;
        settings.headless = true;
        system = std::make_unique<RenderSystem>(settings);
        SceneObject* cameraObject = scene.CreateObject("Camera");
        cameraObject->transform.SetPosition({0.f, 0.f, -10.f});
        cameraObject->AddComponent<Camera>();

        const char* arts[] = {"red", "blue", "disc", "halves"};
        for (int i = 0; i < options.sprites; ++i) {
            SceneObject* o = scene.CreateObject("Sprite");
            o->transform.SetPosition({Random::Range(-2.6f, 2.6f), Random::Range(-4.8f, 4.8f), 0.f});
            if (options.turned) o->transform.SetRotation(Quaternion::Euler(0.f, 0.f, Random::Range(0.f, 360.f)));
            auto* s = o->AddComponent<SpriteRenderer>([&](SpriteRenderer& r) {
                r.sprite = arts[i % 4];
                r.size = {0.4f + 0.1f * static_cast<float>(i % 3), 0.f};
                r.sortingOrder = i % 7;
            });
            if (options.dissolving) {
                s->GetMaterial()->SetFloat("_DissolvePower", -0.2f);
                s->GetMaterial()->SetColor("_FresnelColor", {1.f, 1.f, 0.f, 1.f});
            }
        }
        // Ten emitters of 100 long-lived particles each.
        for (int i = 0; i < options.particles / 100; ++i) {
            SceneObject* o = scene.CreateObject("Particles");
            o->transform.SetPosition({Random::Range(-2.f, 2.f), Random::Range(-4.f, 4.f), 0.f});
            o->AddComponent<ParticleSystem>([](ParticleSystem& p) {
                p.rateOverTime = 0.f;
                p.bursts = {{0.f, 100}};
                p.shape = ParticleSystem::EShape::Circle;
                p.shapeRadius = 0.5f;
                p.startSpeed = {0.05f, 0.3f};
                p.startSize = {0.08f, 0.2f};
                p.startLifetime = {1000.f, 1000.f};
                p.colorOverLifetime = ColorGradient::Between(Color::White(), {1.f, 0.5f, 0.f, 1.f});
            });
        }
        Step();
    }
    ~BenchScene() { Scene::SetCurrent(nullptr); }

    void Step() {
        Time::BeginFrame(1.0 / 60.0);
        scene.RunPendingStarts();
        scene.Update();
    }
    void Render() { system->Render(scene); }
    int Drawn() const { return system->DrawnCount(); }

private:
    Scene scene{"Bench"};
    std::unique_ptr<RenderSystem> system;
};

void RunFrames(benchmark::State& state, const Options& options) {
    BenchScene bench(options);
    bench.Render();  // rasterisations happen once, outside the timing
    for (auto _ : state) bench.Render();
    state.counters["renderers"] = bench.Drawn();
}

void BM_SpritesAndParticles(benchmark::State& state) { RunFrames(state, Options{}); }
void BM_SpritesOnly(benchmark::State& state) { RunFrames(state, Options{500, 0, false, false}); }
void BM_ParticlesOnly(benchmark::State& state) { RunFrames(state, Options{0, 1000, false, false}); }
void BM_TurnedSprites(benchmark::State& state) { RunFrames(state, Options{500, 0, true, false}); }
void BM_DissolvingSprites(benchmark::State& state) { RunFrames(state, Options{500, 0, false, true}); }

void BM_SimulateParticles(benchmark::State& state) {
    BenchScene bench(Options{0, 1000, false, false});
    for (auto _ : state) bench.Step();
}

}  // namespace

BENCHMARK(BM_SpritesAndParticles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticlesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DissolvingSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateParticles)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
