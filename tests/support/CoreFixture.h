#pragma once
// A bare scene stepped frame by frame with a fixed frame duration and a seeded generator.

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

namespace moo::test {

class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() {
        Time::Reset();
        Random::Seed(1);
        scene = std::make_unique<Scene>("Test");
        Scene::SetCurrent(scene.get());
    }
    ~CoreFixture() override {
        scene.reset();
        Scene::SetCurrent(nullptr);
        Time::Reset();
    }

    /// One frame of the core stages, in the app loop's order (no physics, tweens or rendering).
    void StepFrame(double dt = 1.0 / 60.0) {
        Time::BeginFrame(dt);
        scene->RunPendingStarts();
        scene->Update();
        scene->RunRoutines();
        scene->FlushDestroyed();
        scene->RunEndOfFrameRoutines();
    }
    void StepFrames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) StepFrame(dt);
    }

    std::unique_ptr<Scene> scene;
};

}  // namespace moo::test
