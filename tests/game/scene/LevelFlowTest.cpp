// A run as a player meets it, in the real scene: play, pause and resume, lose, back to the menu,
// play again. Controls are pressed with the scripted finger where they are drawn.

#include "core/GameManager.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/render/Material.h"
#include "platform/runtime/Application.h"
#include "platform/services/GameServices.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "player/LostOnCollision.h"
#include "player/PlayerInvincibility.h"
#include "player/Projectile.h"
#include "scene/GameScene.h"
#include "tutorial/UITutorialComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace moo::test {
namespace {

class LevelFlowTest : public ::testing::Test {
protected:
    LevelFlowTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "moo-level-flow-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        dataDir = pattern;
        Paths::SetDataFolder(dataDir);
        GameServices::Instance().Shutdown();
        Time::Reset();
        Input::Reset();
        Random::Seed(3);
        ApplicationSettings settings;
        settings.headless = true;
        settings.drawFrames = false;
        app = std::make_unique<Application>(settings);
        EXPECT_TRUE(app->Start());
        app->Scenes().Register(GameScene::Name, &GameScene::Build);
        app->Scenes().LoadNow(GameScene::Name);
    }
    ~LevelFlowTest() override {
        app.reset();
        GameServices::Instance().Shutdown();
        std::filesystem::remove_all(dataDir);
    }

    Scene& TheScene() { return *app->Scenes().Active(); }
    GameManager& Manager() { return *GameManager::Instance(); }
    EGameState Phase() { return Manager().CurrentPhase(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->RunFrame();
    }
    /// Runs frames until the condition holds; false after `seconds` of play without it.
    bool FramesUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            app->RunFrame();
        }
        return done();
    }

    /// The index-th button of a screen, by the screen's name ("Main Menu", "Paused", ...).
    UIButton* ButtonOf(const char* screen, std::size_t index = 0) {
        for (UIPanel* panel : TheScene().FindObjectsOfType<UIPanel>(true)) {
            if (panel->Object().Name() != screen) continue;
            const auto buttons = panel->Object().GetComponentsInChildren<UIButton>(true);
            return index < buttons.size() ? buttons[index] : nullptr;
        }
        return nullptr;
    }
    bool Shown(const char* screen) {
        for (UIPanel* panel : TheScene().FindObjectsOfType<UIPanel>(true))
            if (panel->Object().Name() == screen) return panel->IsVisible();
        return false;
    }
    /// Taps a control where it is drawn, once its screen has finished coming in.
    void Tap(UIButton* button) {
        ASSERT_NE(button, nullptr);
        Frames(30);
        finger.Tap(button->GetComponent<RectTransform>()->ScreenRect().Center());
        Frames(2);
    }

    void PlayFromTheMenu() {
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
        Tap(ButtonOf("Main Menu"));
        // A first level teaches first: close each explanation the way a player does.
        for (int shown = 0; shown < 5; ++shown) {
            Frames(60);
            const auto overlays = TheScene().FindObjectsOfType<UITutorialComponent>();
            if (overlays.empty()) break;
            const auto close = overlays.front()->Object().GetComponentsInChildren<UIButton>();
            ASSERT_FALSE(close.empty());
            Tap(close.front());
        }
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::Gameplay; }, 3.f));
    }

    std::vector<float> DissolvePowers() {
        std::vector<float> powers;
        SceneObject* player = TheScene().FindWithTag("Player");
        for (const auto& material : player->GetComponent<PlayerInvincibility>()->CowMaterials())
            powers.push_back(material->GetFloat("_DissolvePower"));
        return powers;
    }
    bool CowIsWhole() {
        const auto powers = DissolvePowers();
        return !powers.empty() && std::all_of(powers.begin(), powers.end(), [](float p) {
            return p == LostOnCollision::MinDissolvePower;
        });
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Application> app;
    ScriptedFinger finger;
};

TEST_F(LevelFlowTest, ThePauseScreenLeadsBackToPlayAndToTheMenu) {
    PlayFromTheMenu();
    // A focus change pauses; the pause screen's resume brings the level back with time running.
    Frames(30);
    TheScene().BroadcastApplicationFocus(false);
    Frames(30);
    ASSERT_EQ(Phase(), EGameState::Pause);
    EXPECT_TRUE(Shown("Paused"));
    EXPECT_EQ(Time::TimeScale(), 0.f);
    TheScene().BroadcastApplicationFocus(true);
    Tap(ButtonOf("Paused", 0));
    Frames(2);
    EXPECT_EQ(Phase(), EGameState::Gameplay);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    Frames(30);
    EXPECT_FALSE(Shown("Paused"));

    // The pause control in play, then the way out to the menu.
    Tap(ButtonOf("Hud", 0));
    ASSERT_EQ(Phase(), EGameState::Pause);
    Tap(ButtonOf("Paused", 1));
    Frames(2);
    EXPECT_EQ(Phase(), EGameState::MainMenu);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_TRUE(TheScene().FindObjectsOfType<OrbBehaviour>().empty());
}

TEST_F(LevelFlowTest, AfterALossTheMenuIsCleanAndTheNextLevelShowsTheCowWhole) {
    PlayFromTheMenu();
    // Hold to fire until orbs are out, then let one fall on the cow.
    SceneObject* player = TheScene().FindWithTag("Player");
    finger.Press({270.f, 800.f});
    ASSERT_TRUE(FramesUntil([&] { return !TheScene().FindObjectsOfType<OrbBehaviour>().empty(); }, 10.f));
    Frames(20);
    ASSERT_FALSE(TheScene().FindObjectsOfType<Projectile>().empty());
    OrbBehaviour* orb = TheScene().FindObjectsOfType<OrbBehaviour>().front();
    orb->Object().transform.SetPosition(player->transform.Position() + Vector3{0.f, 0.3f, 0.f});
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::GameLost; }, 2.f));
    finger.Release();
    Frames(120);
    EXPECT_FALSE(CowIsWhole());

    Tap(ButtonOf("Level Lost"));
    Frames(2);
    ASSERT_EQ(Phase(), EGameState::MainMenu);
    EXPECT_TRUE(CowIsWhole());
    Frames(60);
    EXPECT_TRUE(TheScene().FindObjectsOfType<OrbBehaviour>(true).empty());
    EXPECT_TRUE(TheScene().FindObjectsOfType<Projectile>(true).empty());

    Tap(ButtonOf("Main Menu"));
    ASSERT_EQ(Phase(), EGameState::Gameplay);
    Frames(60);
    EXPECT_TRUE(CowIsWhole());
}

}  // namespace
}  // namespace moo::test
