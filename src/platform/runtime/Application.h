#pragma once
// The program's frame loop: a window or headless, the scene manager, the frame runner fed with
// the platform's events, frame timing and pacing.

#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/FrameRunner.h"
#include "platform/runtime/FrameTimes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

union SDL_Event;

namespace moo {

struct ApplicationSettings {
    bool headless = false;
    /// Stop after this many frames; -1 runs until quit.
    long maxFrames = -1;
    /// Fixed frame duration; headless uses 1/60 when unset, a window the real clock.
    std::optional<double> fixedDt;
    std::string screenshotPath;
    /// Record the mix to this WAV file instead of playing it (a developer's check of what is heard).
    std::string recordAudioPath;
    /// The frame the screenshot is taken at; -1: the last frame.
    long screenshotFrame = -1;
    int width = 540;
    int height = 960;
    /// Draw each frame. Tests of game logic may skip the picture; a screenshot needs it.
    bool drawFrames = true;
};

class Application {
public:
    explicit Application(ApplicationSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// False when the chosen back end cannot start (no display for a window).
    bool Start();
    SceneManager& Scenes() { return *scenes; }
    RenderSystem& Render() { return *render; }

    /// Runs frames until quit, the frame limit, or `shouldStop` says so; returns the exit code.
    int Run(const std::function<bool()>& shouldStop = {});
    /// One frame: a pending scene load, then every stage in the frame runner's order.
    void RunFrame();
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    FrameStats Stats() const { return times.Stats(); }
    const FrameRunner& Runner() const { return runner; }
    /// The frame runner's frame-rate cap (FrameRunner::frameRateCap).
    void SetFrameRateCap(std::function<int()> cap) { runner.frameRateCap = std::move(cap); }
    /// Runs just before each frame's stages (the autoplay player presses here).
    std::function<void()> beforeFrame;
    /// Runs after each frame with what it cost, in milliseconds.
    std::function<void(double)> afterFrame;

private:
    void PollEvents(Scene& scene);
    void HandleLifecycle(const SDL_Event& event, Scene& scene);
    double NextFrameDuration();
    void Pace(double frameStartSeconds);
    /// The window follows the stored fullscreen setting (F11, the settings screen).
    void ApplyFullscreenSetting();
    /// Stores the window's place, size and fullscreen state for the next run.
    void KeepWindowPlacement();
    /// A screenshot's frame draws all art at its own size.
    void DrawExactly(bool exactly);
    void Finish();

    ApplicationSettings settings;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<RenderSystem> render;
    FrameRunner runner;
    std::uint64_t lastCounter = 0;
    std::uint64_t lastEventCounter = 0;  // when the last platform event came
    bool resting = false;                // the last frame was paced as a resting picture's
    bool quitRequested = false;
    bool finished = false;
    bool screenshotTaken = false;
    FrameTimes times;
    long frames = 0;
    int preparedLoad = 0;
};

}  // namespace moo
