#pragma once
// A bare scene stepped frame by frame through the app's frame runner, with a fixed frame duration,
// a seeded generator and the engine's global state fresh for each case (the game's too, for a
// fixture that passes the game's reset).

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/runtime/EngineState.h"
#include "platform/runtime/FrameRunner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace moo::test {

class CoreFixture : public ::testing::Test {
protected:
    using ResetState = void (*)(std::uint64_t seed);

    explicit CoreFixture(ResetState reset = &EngineState::Reset) : resetState(reset) {
        resetState(1);
        scene = std::make_unique<Scene>("Test");
        Scene::SetCurrent(scene.get());
    }
    ~CoreFixture() override {
        scene.reset();
        resetState(1);
    }

    /// One frame of every stage the scene has, in the app's order (no platform events; a picture
    /// only where a fixture gives the runner a render system).
    void StepFrame(double dt = 1.0 / 60.0) { runner.RunFrame(*scene, dt); }
    void StepFrames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) StepFrame(dt);
    }

    ResetState resetState;
    std::unique_ptr<Scene> scene;
    FrameRunner runner;
};

}  // namespace moo::test
