#pragma once
// The stages of one frame, in their one order. The application runs every frame through it and
// so does every test fixture, so a change to the order reaches both. A fixture switches off only
// what it has no use for (the picture without a render system, the platform events without SDL).

#include <functional>

namespace moo {

class RenderSystem;
class Scene;

class FrameRunner {
public:
    struct Stages {
        /// Routes the frame's presses to the UI canvases (when the scene has a UI event system).
        bool ui = true;
        /// Fixed physics steps for the elapsed scaled time (when the scene has a physics world).
        bool physics = true;
        /// Tweens on scaled and real time (when the scene has a tween manager).
        bool tweens = true;
        /// Sound clocks and the service completions.
        bool services = true;
    };

    /// One frame of `rawSeconds` (before the long-frame clamp), every switched-on stage in order:
    ///  1. the frame's time;          2. `beforeFrame`;           3. platform events (`pollEvents`);
    ///  4. input notifications;       5. the UI's presses;        6. first runs (`Start`);
    ///  7. fixed physics steps;       8. `Update` hooks;          9. routines;
    /// 10. tweens;                   11. sound clocks and service completions;
    /// 12. deferred destruction;     13. render, then `afterRender` (the screenshot);
    /// 14. end-of-frame routines.
    void RunFrame(Scene& scene, double rawSeconds);
    /// One fixed step: `FixedUpdate` hooks, the Box2D step, then the buffered contacts and trigger entries.
    /// Returns the seconds the physics world took (all but the hooks).
    static double FixedStep(Scene& scene);
    /// Seconds the last frame spent in the physics world: bringing in what code moved, the Box2D
    /// steps, writing poses back and delivering contacts (their handlers included).
    double LastPhysicsSeconds() const { return lastPhysicsSeconds; }

    Stages stages;
    /// Draws the frame when set; null draws nothing.
    RenderSystem* render = nullptr;
    /// Runs after the frame's time is set, before its events (the autoplay player presses here).
    std::function<void()> beforeFrame;
    /// Reads the platform's events (window, lifecycle, pointer) into the scene and the input queue.
    std::function<void(Scene&)> pollEvents;
    /// Runs just after the frame is drawn.
    std::function<void()> afterRender;
    /// The most frames a second wanted now (the battery saver's), read as each frame ends; unset or
    /// 0 or less: no cap. The window's pacing holds each frame to it, vsync or not.
    std::function<int()> frameRateCap;
    int FrameRateCap() const { return frameRateCap ? frameRateCap() : 0; }

private:
    void StepPhysics(Scene& scene);

    double physicsAccumulator = 0.0;
    double lastPhysicsSeconds = 0.0;
};

}  // namespace moo
