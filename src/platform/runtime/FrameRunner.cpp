/*
 * Runs a scene through one frame and carries leftover physics time into the next. RunFrame sets
 * the scene and the clock before the stages that work from them. StepPhysics adds the frame's
 * scaled time to physicsAccumulator and spends it in whole steps through FixedStep, whose measured
 * seconds add up in lastPhysicsSeconds.
 */
#include "platform/runtime/FrameRunner.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/GameServices.h"
#include "platform/storage/SaveThread.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIEventSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace moo {

void FrameRunner::RunFrame(Scene& scene, double rawSeconds) {
    Scene::SetCurrent(&scene);
    Time::BeginFrame(rawSeconds);
    if (beforeFrame) beforeFrame();
    if (pollEvents) pollEvents(scene);
    Input::BeginFrame();
    if (stages.ui)
        if (auto* ui = scene.FindFacility<UIEventSystem>()) ui->Process();
    scene.RunPendingStarts();
    // Cleared even with physics switched off, so the figure does not carry over from an earlier
    // frame.
    lastPhysicsSeconds = 0.0;
    if (stages.physics) StepPhysics(scene);
    scene.Update();
    scene.RunRoutines();
    if (stages.tweens)
        if (auto* tweens = scene.FindFacility<TweenManager>())
            tweens->Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    if (stages.services) {
        AudioSystem::Update();
        GameServices::Instance().Update();
        AnalyticsService::Instance().Update();
        SaveThread::Instance().Update();
    }
    scene.FlushDestroyed();
    if (render != nullptr) render->Render(scene);
    if (afterRender) afterRender();
    scene.RunEndOfFrameRoutines();
}

double FrameRunner::FixedStep(Scene& scene) {
    using Clock = std::chrono::steady_clock;
    Time::BeginFixedStep();
    scene.FixedUpdate();
    double seconds = 0.0;
    if (auto* physics = scene.FindFacility<PhysicsWorld>()) {
        const Clock::time_point start = Clock::now();
        physics->Step(Time::FixedDeltaTime());
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    Time::EndFixedStep();
    return seconds;
}

void FrameRunner::StepPhysics(Scene& scene) {
    physicsAccumulator += Time::DeltaTime();
    const double step = Time::FixedDeltaTime();
    // A long frame runs at most the steps of the longest frame taken as is; the rest is dropped.
    const int maxSteps = static_cast<int>(std::ceil(Time::MaximumDeltaTime() / step)) + 1;
    // The 1e-9 lets a sum that rounding left a hair under one step still run it. With a step of
    // 0.02 and 0.05 gathered, two steps run and 0.01 waits for the next frame.
    for (int steps = 0; physicsAccumulator + 1e-9 >= step && steps < maxSteps; ++steps) {
        lastPhysicsSeconds += FixedStep(scene);
        physicsAccumulator -= step;
    }
    // When the step limit ends the loop, at most one step of backlog stays, so a long frame does
    // not burden those after it.
    physicsAccumulator = std::min(physicsAccumulator, step);
}

}  // namespace moo
