// The interface's mode filters, colour themes, tutorial saucer and developer tools in the real
// scene: what only one mode shows follows the first game of a session too, a picked background
// tints every themed control, the level that teaches bonuses has the tutorial's saucer, and the
// tuning rows open with the frame rate.

#include "economy/PlayerProgressionManager.h"
#include "economy/SkinManager.h"
#include "platform/ui/UIImage.h"
#include "tools/UIFPSView.h"
#include "tutorial/TutorialBonusSpawner.h"
#include "ui/UICheckGameMode.h"
#include "ui/UIColorChanger.h"
#include "ui/UIManager.h"

#include "PlayedGameTest.h"

#include <cmath>
#include <string>

namespace moo::test {
namespace {

using EGameMode = GameManager::EGameMode;

// Steps a headless game through its phases and reads the live scene to check what each mode,
// background pick, level and pause shows. A run is started through GameManager, or from the menu's
// own Play control in the tuning test, and frames are then stepped before the scene is read. A
// mode's layer is found by the name of the object carrying its filter, and its visible part is a
// panel with " Shown" added to that name. The order of steps inside a test matters, since later
// checks rely on the phase, level or pick left by earlier ones.
class ModesAndThemesTest : public PlayedGameTest {
protected:
    /// With MOO_UI_SHOTS set to a folder, the screens of each mode are saved there.
    ModesAndThemesTest() : PlayedGameTest(4, *ShotsFolder() != 0) {}

    // Inactive objects are searched too, because a layer switched off by its filter must still be
    // found to be checked. A missing name gives null, which several callers dereference directly,
    // so these names must match the scene.
    SceneObject* Layer(const std::string& name) {
        for (UICheckGameMode* filter : TheScene().FindObjectsOfType<UICheckGameMode>(true))
            if (filter->Object().Name() == name) return &filter->Object();
        return nullptr;
    }
    // Both halves must hold: the layer's own switch is on, and the panel named after it is
    // visible. For "Endless Hud" that panel is "Endless Hud Shown", looked up across the whole
    // scene.
    bool LayerShown(const std::string& name) {
        SceneObject* layer = Layer(name);
        return layer != nullptr && layer->ActiveSelf() && Shown((name + " Shown").c_str());
    }
    // CloseExplanations steps at least 60 frames, so the phase is tested only after any overlay
    // had time to come up. A failed ASSERT here leaves only this helper; the calling test carries
    // on.
    void StartRun(EGameMode mode) {
        Manager().StartGame(static_cast<int>(mode));
        CloseExplanations();
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::Gameplay; }, 3.f));
        Frames(40);
    }
    /// The HUD bar's next-level badge, where it is drawn.
    Vector2 NextBadgeCentre() {
        // The badge belongs to the Hud panel itself and not to a mode's layer, so both modes'
        // signs can be measured against it.
        SceneObject* badge = PanelNamed("Hud")->Object().Find("Level Bar/Next Level");
        return badge->GetComponent<RectTransform>()->ScreenRect().Center();
    }
    static Vector2 Centre(SceneObject& o) { return o.GetComponent<RectTransform>()->ScreenRect().Center(); }
    // Press and release each get a frame of their own, so the game sees both states; five taps
    // take ten frames.
    void Taps(int count) {
        for (int i = 0; i < count; ++i) {
            finger.Press({270.f, 880.f});
            Frames(1);
            finger.Release();
            Frames(1);
        }
    }
};

TEST_F(ModesAndThemesTest, TheFirstRunOfASessionShowsOnlyWhatItsModeShows) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Manager().PlayerProgression()->ForceNormalLevel(120);
    StartRun(EGameMode::Endless);
    EXPECT_TRUE(LayerShown("Endless Hud"));
    EXPECT_FALSE(LayerShown("Normal Hud"));
    SceneObject* sign = Layer("Endless Hud")->Find("Endless Hud Shown/Endless Sign");
    ASSERT_NE(sign, nullptr);
    const Vector2 badge = NextBadgeCentre();
    EXPECT_NEAR(Centre(*sign).x, badge.x, 0.5f);
    EXPECT_NEAR(Centre(*sign).y, badge.y, 0.5f);
    Shot("endless_hud");
    // Paused, an endless run shows its record to beat.
    Manager().ChangeState(EGameState::Pause);
    Frames(30);
    ASSERT_TRUE(LayerShown("Paused Endless"));
    Shot("endless_pause");
    const auto* best = Layer("Paused Endless")->GetComponentInChildren<UIText>();
    EXPECT_EQ(best->text, "Best: level " + std::to_string(Manager().PlayerProgression()->CurrentHighScore().first));
    // The lost screen is not up during a pause, so LayerShown would be false in either mode. The
    // layer's own switch tells the modes apart already.
    EXPECT_FALSE(Layer("Lost Normal")->ActiveSelf()) << "an endless run pays on its own end screen";
    Manager().ChangeState(EGameState::GameLost);
    Frames(40);
    // The screen must be up first, or the next check would pass merely because nothing of it is
    // visible.
    ASSERT_TRUE(Shown("Level Lost"));
    EXPECT_FALSE(LayerShown("Lost Normal"));
    Shot("endless_lost");

    Manager().BackToMainMenu();
    Frames(40);
    Shot("menu_after_endless");
    EXPECT_FALSE(Shown("Endless Hud Shown"));
    StartRun(EGameMode::Normal);
    EXPECT_TRUE(LayerShown("Normal Hud"));
    EXPECT_FALSE(LayerShown("Endless Hud"));
    EXPECT_TRUE(Layer("Lost Normal")->ActiveSelf());
    SceneObject* number = Layer("Normal Hud")->Find("Normal Hud Shown/Next Level");
    ASSERT_NE(number, nullptr);
    // The badge names the level after the current one: at level 120 it reads "121".
    EXPECT_EQ(number->GetComponentInChildren<UIText>()->text, std::to_string(Manager().CurrentLevel() + 1));
    EXPECT_NEAR(Centre(*number).x, NextBadgeCentre().x, 0.5f);
    EXPECT_NEAR(Centre(*number).y, NextBadgeCentre().y, 0.5f);
    Shot("normal_hud");
    Manager().ChangeState(EGameState::Pause);
    Frames(30);
    EXPECT_FALSE(LayerShown("Paused Endless"));
    Shot("normal_pause");
    Manager().ChangeState(EGameState::GameLost);
    Frames(40);
    EXPECT_TRUE(LayerShown("Lost Normal"));
    Shot("normal_lost");
}

TEST_F(ModesAndThemesTest, APickedBackgroundTintsEveryThemedControlAndTheNextPickTintsThemAgain) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    SkinManager* skins = Manager().GetSkinManager();
    const UIManager* hub = Manager().GetUIManager();
    // The picks below index both tables with 0 to 3, so each needs its four entries.
    ASSERT_EQ(skins->backgroundData.size(), 4u);
    ASSERT_EQ(hub->powerUpColors.size(), 4u);
    // The changers of the menu on screen; those of screens not yet shown join when they first show.
    const auto changers = TheScene().FindObjectsOfType<UIColorChanger>();
    int gameplay = 0;
    for (const UIColorChanger* c : changers) gameplay += c->isGameplay ? 1 : 0;
    EXPECT_EQ(gameplay, 5) << "the menu's five entries";
    // With five gameplay changers, this asks for at least eight in all.
    EXPECT_GE(static_cast<int>(changers.size()) - gameplay, 3) << "the counters' plates";
    // One index picks from two tables: gameplay changers take the background's colorUI, the others
    // the hub's powerUpColors. The changers are looked up afresh at each call.
    auto tinted = [&](int index) {
        const Color ui = skins->backgroundData[static_cast<std::size_t>(index)].colorUI;
        const Color menu = hub->powerUpColors[static_cast<std::size_t>(index)];
        for (const UIColorChanger* c : TheScene().FindObjectsOfType<UIColorChanger>())
            EXPECT_EQ(c->imageField->color, c->isGameplay ? ui : menu) << c->Object().Name();
    };
    // Each pick differs from the one before, all four are visited, and the last is 2, which the
    // pause control is checked against further down.
    for (const int index : {2, 1, 3, 0, 2}) {
        SCOPED_TRACE(index);
        skins->ChangeBackground(index, false);
        tinted(index);
    }
    // The play screen's pause control, first shown now, starts with the colour of the last pick.
    Manager().StartGame(static_cast<int>(EGameMode::Normal));
    CloseExplanations();
    ASSERT_TRUE(Shown("Hud"));
    UIImage* pause = Control("Hud", "Pause")->GetComponent<UIImage>();
    EXPECT_EQ(pause->color, skins->backgroundData[2].colorUI);
    // No frame is stepped between the pick and the check, so the tint has to be applied within the
    // call.
    skins->ChangeBackground(1, false);
    EXPECT_EQ(pause->color, skins->backgroundData[1].colorUI);
}

TEST_F(ModesAndThemesTest, TheLevelWhoseForcedBonusIsTaughtHasTheTutorialSaucer) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    // The levels on either side of 3 show that the saucer belongs to that level alone.
    for (const auto& [level, tutorial] : {std::pair{2, false}, std::pair{3, true}, std::pair{4, false}}) {
        SCOPED_TRACE(level);
        Manager().PlayerProgression()->ForceNormalLevel(level);
        StartRun(EGameMode::Normal);
        SpawnerBehaviour* saucer = Manager().CurrentSpawner();
        // Without this, a null spawner would pass as "no tutorial saucer" on levels 2 and 4, since
        // casting null gives null.
        ASSERT_NE(saucer, nullptr);
        EXPECT_EQ(dynamic_cast<TutorialBonusSpawner*>(saucer) != nullptr, tutorial);
        if (tutorial) {
            // Its forced bonus brings up the step that teaches bonuses.
            const bool taught = FramesUntil(
                [&] {
                    for (const UITutorialComponent* o : TheScene().FindObjectsOfType<UITutorialComponent>())
                        if (o->TutorialType() == ETutorialType::ExtraHearts_WeaponMod) return true;
                    return false;
                },
                30.f);
            EXPECT_TRUE(taught);
            CloseExplanations();
        }
        Manager().BackToMainMenu();
        Frames(30);
    }
}

TEST_F(ModesAndThemesTest, TheTuningRowsOpenWithTheFrameRateWhilePausedAndCloseWithIt) {
    PlayFromTheMenu();
    SceneObject* tuning = TheScene().Find("Developer Tools/Tuning");
    ASSERT_NE(tuning, nullptr);
    // The view is looked up while still hidden, hence the search through inactive objects.
    const UIFPSView* frameRate = TheScene().FindObjectOfType<UIFPSView>(true);
    Manager().ChangeState(EGameState::Pause);
    Frames(30);
    EXPECT_FALSE(tuning->ActiveInHierarchy()) << "hidden until opened";
    Taps(2);
    EXPECT_TRUE(frameRate->IsShown());
    EXPECT_TRUE(tuning->ActiveInHierarchy());
    // Back in play the rows go, and they are back at the next pause.
    Manager().ChangeState(EGameState::Gameplay);
    Frames(2);
    EXPECT_FALSE(tuning->ActiveInHierarchy());
    Manager().ChangeState(EGameState::Pause);
    Frames(30);
    // No taps come before this check: the opened state outlasts play, and only the pause brings
    // the rows back.
    EXPECT_TRUE(tuning->ActiveInHierarchy());
    Taps(5);
    EXPECT_FALSE(frameRate->IsShown());
    EXPECT_FALSE(tuning->ActiveInHierarchy());
}

}  // namespace
}  // namespace moo::test
