// Headless software rendering at 540x960. First the game's real scene at its heaviest (boss level
// 20 with 120 orbs, 300 coins, 150 shots and 6 hit-spark particle systems, GameField.h): drawn live,
// with a frame of logic between the draws so that orbs move, turn and squash, shots and coins come
// and go and labels fade, and drawn again and again as one still frame; both against their floor,
// one opaque full-screen blit per backdrop layer on the same renderer, in the same run. Then the
// sprite, particle and effect costs of a synthetic scene of 500 sprites and 1,000 live particles.
//
// `--live-shot=FILE` writes the live scene's frame to FILE (PNG) after a fixed number of frames and
// exits: the picture a change of the renderer is compared by.

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tutorial/UITutorialComponent.h"

#include <benchmark/benchmark.h>

#include "GameField.h"
#include "RatioReporter.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace moo;
using namespace moo::bench;

/// Full-screen layers of the backdrop.
constexpr int BackdropLayers = 2;
/// Frames of the live scene before its screenshot.
constexpr int ShotFrames = 100;

void LiveFrame(GameField& field) {
    field.TopUp(Heaviest);
    field.Frame();
}

/// Frames the scene is drawn without an explanation card before the timing starts: a closed
/// card's panel is gone well within them.
constexpr int FramesPastCards = 60;

bool CardShown(GameField& field) { return !field.ActiveScene().FindObjectsOfType<UITutorialComponent>().empty(); }

/// The live scene as the benchmark leaves it before timing: warmed, and past the explanation cards
/// the level opens with (the built-in player closes them), so that what is timed is the boss scene
/// in play and not a card held over it.
void StartLive(GameField& field) {
    field.TopUp(Heaviest);
    field.WarmUp();
    for (int i = 0, clear = 0; i < 10 || (clear < FramesPastCards && i < 2000); ++i) {
        LiveFrame(field);
        field.Render();
        clear = CardShown(field) ? 0 : clear + 1;
    }
}

/// A call of its own, so that an instruction count can be taken of the timed draws alone
/// (callgrind's --toggle-collect='*TimedRender*').
[[gnu::noinline]] void TimedRender(GameField& field) { field.Render(); }

/// The scene going on between the timed draws, so that each draws a new frame of it: things turn,
/// move, squash, fade and come and go, and what the frame destroyed is made again.
void BM_HeaviestLiveRender(benchmark::State& state) {
    GameField field(false);
    StartLive(field);
    for (auto _ : state) {
        state.PauseTiming();
        LiveFrame(field);
        state.ResumeTiming();
        TimedRender(field);
    }
    if (!field.Playing()) state.SkipWithError(("the level ended under the benchmark: " + field.Phase()).c_str());
}

/// One frame of the same scene drawn again and again.
void BM_HeaviestStillRender(benchmark::State& state) {
    GameField field(true);
    field.TopUp(Heaviest);
    for (int i = 0; i < 10; ++i) field.Frame();
    field.WarmUp();
    field.Render();
    for (auto _ : state) TimedRender(field);
    if (!field.Playing()) state.SkipWithError(("the level ended under the benchmark: " + field.Phase()).c_str());
}

void BM_RenderFloor(benchmark::State& state) {
    GameField field(true);
    SDL_Renderer* sdl = field.Sdl();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    std::vector<SDL_Texture*> layers;
    for (int i = 0; i < BackdropLayers; ++i) {
        SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h, 0xFF3080C0u + static_cast<Uint32>(i));
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        layers.push_back(t);
    }
    for (auto _ : state) {
        for (SDL_Texture* t : layers) SDL_RenderCopy(sdl, t, nullptr, nullptr);
        SDL_RenderFlush(sdl);
    }
    for (SDL_Texture* t : layers) SDL_DestroyTexture(t);
}

/// The live scene's frame after ShotFrames frames, as a PNG; false when it could not be written.
/// Its frames are drawn as the benchmark's are, so that callgrind can count them in a short run.
bool LiveShot(const std::string& path) {
    GameField field(false);
    StartLive(field);
    for (int i = 0; i < ShotFrames; ++i) {
        LiveFrame(field);
        TimedRender(field);
    }
    LiveFrame(field);
    return field.Screenshot(path);
}

// Builds a scene of sprites and particle emitters from a handful of switches and times either
// drawing it or updating it. BenchScene's constructor resets the shared state, fills the scene and
// advances it by one step. RunFrames then draws that unchanging scene again and again, while the
// simulation benchmark calls Step repeatedly and never draws. The benchmarks differ in the Options
// they pass, given by position, so the order of the fields matters.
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

    // The clock moves first so that starts and updates see the new frame's time.
    void Step() {
        Time::BeginFrame(1.0 / 60.0);
        scene.RunPendingStarts();
        scene.Update();
    }
    void Render() { system->Render(scene); }
    int Drawn() const { return system->DrawnCount(); }

private:
    Scene scene{"Bench"};
    // Declared after the scene, so it is destroyed before it.
    std::unique_ptr<RenderSystem> system;
};

void RunFrames(benchmark::State& state, const Options& options) {
    BenchScene bench(options);
    bench.Render();  // rasterisations happen once, outside the timing
    for (auto _ : state) bench.Render();
    // Taken from the last draw, this shows whether the expected number of renderers was really
    // drawn.
    state.counters["renderers"] = bench.Drawn();
}

void BM_SpritesAndParticles(benchmark::State& state) { RunFrames(state, Options{}); }
void BM_SpritesOnly(benchmark::State& state) { RunFrames(state, Options{500, 0, false, false}); }
void BM_ParticlesOnly(benchmark::State& state) { RunFrames(state, Options{0, 1000, false, false}); }
void BM_TurnedSprites(benchmark::State& state) { RunFrames(state, Options{500, 0, true, false}); }
void BM_DissolvingSprites(benchmark::State& state) { RunFrames(state, Options{500, 0, false, true}); }

void BM_SimulateParticles(benchmark::State& state) {
    BenchScene bench(Options{0, 1000, false, false});
    // The timing covers the whole scene update, including the camera object, but no rendering.
    for (auto _ : state) bench.Step();
}

}  // namespace

BENCHMARK(BM_HeaviestLiveRender)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestStillRender)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFloor)->Iterations(100)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesAndParticles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticlesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DissolvingSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateParticles)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    constexpr std::string_view shotFlag = "--live-shot=";
    for (int i = 1; i < argc; ++i)
        if (const std::string_view arg = argv[i]; arg.starts_with(shotFlag)) {
            const bool written = LiveShot(std::string(arg.substr(shotFlag.size())));
            std::filesystem::remove_all(DataFolder());
            return written ? 0 : 1;
        }
    moo::bench::RatioReporter reporter;
    if (!moo::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    std::filesystem::remove_all(DataFolder());
    const auto& m = reporter.medians;
    auto row = [&m](const char* what, const char* ours, const char* target) {
        const auto a = m.find(ours);
        const auto b = m.find("BM_RenderFloor");
        if (a == m.end() || b == m.end() || b->second <= 0.0) return;
        std::printf("| %s | %.3f ms | %.3f ms (an opaque blit per backdrop layer) | %.2f | %s |\n", what, a->second,
                    b->second, a->second / b->second, target);
    };
    std::printf("| figure | ours | floor | ratio | target |\n|---|---|---|---|---|\n");
    row("full render 540x960, heaviest scene live (moving, turning, squashing)", "BM_HeaviestLiveRender",
        "at most 3 ms");
    row("full render 540x960, heaviest scene, one frame drawn again", "BM_HeaviestStillRender", "at most 1.2 ms");
    return 0;
}
