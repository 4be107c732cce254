#pragma once
// The real game, headless in a data folder of its own, played as a player does: frames stepped, and
// controls tapped with a scripted finger where they are drawn, screen by screen.

#include "core/GameManager.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/locale/Localization.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Application.h"
#include "platform/services/GameServices.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "scene/GameState.h"
#include "services/AdsManager.h"
#include "services/UIHouseAds.h"
#include "tools/AutoplayPlayer.h"
#include "tutorial/UITutorialComponent.h"

#include "HeadlessGame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace moo::test {

class PlayedGameTest : public ::testing::Test {
protected:
    /// Pictures are drawn only when a test wants to save them. beforeStart may leave files in the
    /// data folder, as a returning player's.
    explicit PlayedGameTest(std::uint64_t seed, bool drawFrames = false, const std::function<void()>& beforeStart = {},
                            Vector2 outputSize = {540.f, 960.f}) {
        dataDir = MakeTempFolder("moo-played");
        Paths::SetDataFolder(dataDir);
        GameState::Reset(seed);
        if (beforeStart) beforeStart();
        // The words the tests read are the English ones, whatever the machine's language.
        Localization::Reload();
        Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly);
        ApplicationSettings settings = HeadlessGame::Settings();
        settings.drawFrames = drawFrames;
        settings.width = static_cast<int>(outputSize.x);
        settings.height = static_cast<int>(outputSize.y);
        game = std::make_unique<HeadlessGame>(settings);
    }
    ~PlayedGameTest() override {
        game.reset();
        GameServices::Instance().Shutdown();
        Localization::Reload();
        std::filesystem::remove_all(dataDir);
    }

    Application& App() { return game->app; }
    Scene& TheScene() { return *App().Scenes().Active(); }
    GameManager& Manager() { return *GameManager::Instance(); }
    EGameState Phase() { return Manager().CurrentPhase(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) App().RunFrame();
    }
    /// Runs frames until the condition holds; false after `seconds` of play without it. A bot given
    /// here plays the levels; the screens between them are left to the test.
    bool FramesUntil(const std::function<bool()>& done, float seconds, AutoplayPlayer* bot = nullptr) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            const bool between =
                Phase() == EGameState::MainMenu || Phase() == EGameState::EndGame || Phase() == EGameState::GameLost;
            if (bot && !between) bot->Step();
            App().RunFrame();
        }
        return done();
    }

    /// A screen by its panel's name ("Main Menu", "Hud", "Paused", "Level Lost", "ShopPanel", ...).
    UIPanel* PanelNamed(const char* screen) {
        for (UIPanel* panel : TheScene().FindObjectsOfType<UIPanel>(true))
            if (panel->Object().Name() == screen) return panel;
        return nullptr;
    }
    bool Shown(const char* screen) {
        UIPanel* panel = PanelNamed(screen);
        return panel != nullptr && panel->IsVisible();
    }
    /// The index-th button called `name` on the screen.
    UIButton* Control(const char* screen, const std::string& name, std::size_t index = 0) {
        UIPanel* panel = PanelNamed(screen);
        if (panel == nullptr) return nullptr;
        for (UIButton* button : panel->Object().GetComponentsInChildren<UIButton>(true))
            if (button->Object().Name() == name && index-- == 0) return button;
        return nullptr;
    }
    std::string LabelOf(UIButton* button) {
        const auto* text = button ? button->GetComponentInChildren<UIText>(true) : nullptr;
        return text ? text->text : "";
    }
    /// Taps a control where it is drawn, once its screen has come in (and any explanation over it
    /// has been read and closed).
    void Tap(UIButton* button) {
        ASSERT_NE(button, nullptr);
        Frames(30);
        if (Shown("Consent")) AnswerConsent();
        if (!TheScene().FindObjectsOfType<UITutorialComponent>().empty()) CloseExplanations();
        ASSERT_TRUE(button->IsInteractable()) << button->Object().Name();
        finger.Tap(button->GetComponent<RectTransform>()->ScreenRect().Center());
        Frames(2);
    }
    /// Answers the consent panel with its control (Accept by default), and waits for the first video to load.
    void AnswerConsent(const char* control = "Accept") {
        ASSERT_TRUE(Shown("Consent"));
        finger.Tap(Control("Consent", control)->GetComponent<RectTransform>()->ScreenRect().Center());
        Frames(2);
        ASSERT_FALSE(Shown("Consent"));
        ASSERT_TRUE(FramesUntil([&] { return Manager().GetAdsManager()->RewardedVideoReady(); }, 5.f));
    }
    /// Lets the video on screen run to its end, then taps its close control.
    void WatchVideo() {
        ASSERT_TRUE(Shown("Ad Video"));
        UIHouseAds* ads = TheScene().FindObjectsOfType<UIHouseAds>().at(0);
        ASSERT_TRUE(FramesUntil([&] { return ads->Finished(); }, 60.f));
        finger.Tap(ads->closeButton->GetComponent<RectTransform>()->ScreenRect().Center());
        Frames(2);
        ASSERT_FALSE(ads->IsShowing());
    }
    /// Closes each explanation that comes up, the way a player does.
    void CloseExplanations() {
        for (int shown = 0; shown < 5; ++shown) {
            Frames(60);
            const auto overlays = TheScene().FindObjectsOfType<UITutorialComponent>();
            if (overlays.empty()) break;
            const auto close = overlays.front()->Object().GetComponentsInChildren<UIButton>();
            ASSERT_FALSE(close.empty());
            finger.Tap(close.front()->GetComponent<RectTransform>()->ScreenRect().Center());
            Frames(2);
        }
    }
    /// From the menu into play, past the first level's explanations.
    void PlayFromTheMenu() {
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
        Tap(Control("Main Menu", "Play"));
        CloseExplanations();
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::Gameplay; }, 3.f));
    }
    /// In play: the built-in player wins the level, then its coins are claimed and the menu comes back.
    void WinAndBackToTheMenu() {
        AutoplayPlayer bot;
        ASSERT_TRUE(FramesUntil([&] { return Phase() != EGameState::Gameplay; }, 240.f, &bot));
        bot.Step();
        ASSERT_EQ(Phase(), EGameState::EndGame);
        Tap(Control("Level Won", "First"));
        Tap(Control("Level Won", "Menu"));
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 3.f));
    }

    /// With MOO_UI_SHOTS set to a folder, screens are drawn and saved there as PNGs.
    static const char* ShotsFolder() {
        const char* folder = std::getenv("MOO_UI_SHOTS");
        return folder != nullptr ? folder : "";
    }
    void Shot(const std::string& name) {
        if (*ShotsFolder() == 0) return;
        std::filesystem::create_directories(ShotsFolder());
        App().Render().SaveScreenshot((std::filesystem::path(ShotsFolder()) / (name + ".png")).string());
    }

    std::filesystem::path dataDir;
    std::unique_ptr<HeadlessGame> game;
    ScriptedFinger finger;
};

}  // namespace moo::test
