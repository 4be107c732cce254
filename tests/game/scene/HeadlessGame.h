#pragma once
// The game as the program runs it headless: no window, no picture, the game scene loaded.

#include "platform/runtime/Application.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

namespace moo::test {

struct HeadlessGame {
    /// A headless run of that many frames (-1: until stopped) that draws nothing.
    static ApplicationSettings Settings(long frames = -1) {
        ApplicationSettings settings;
        settings.headless = true;
        settings.drawFrames = false;
        settings.maxFrames = frames;
        return settings;
    }

    explicit HeadlessGame(const ApplicationSettings& settings) : app(settings) {
        EXPECT_TRUE(app.Start());
        app.Scenes().Register(GameScene::Name, &GameScene::Build);
        app.Scenes().LoadNow(GameScene::Name);
    }

    Application app;
};

}  // namespace moo::test
