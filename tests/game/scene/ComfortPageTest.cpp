// The comfort page as a player uses it: every choice is made with a finger on the page, the game is
// closed and started again on the same data folder, and every choice holds, on the page and in play.

#include "core/ComfortSettings.h"
#include "orbs/HitPointPalette.h"
#include "orbs/OrbBehaviour.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"
#include "ui/UILeftHandedMirror.h"

#include "PlayedGameTest.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace moo::test {
namespace {

// Drives the comfort page by taps in a headless game and checks the result where it takes effect:
// text scale, game speed, mixer levels, orb colours and the position of controls. Restart replaces
// the game, so scene pointers taken before it are no longer valid, and the helpers look their
// objects up again when called. OpenThePage waits for the main menu, so a test that has been in
// play restarts or returns there first.
class ComfortPageTest : public PlayedGameTest {
protected:
    ComfortPageTest() : PlayedGameTest(5) {}

    /// The game closed (its settings written) and started again on the same data folder.
    void Restart() {
        // The old game is destroyed first. Assigning straight to the pointer would build the new
        // game while the old one was still alive.
        game.reset();
        GameState::Reset(5);
        Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly);
        game = std::make_unique<HeadlessGame>(HeadlessGame::Settings());
    }

    // Leaves Settings open beneath the page, so the way back to the menu is closing Comfort and
    // then Settings.
    void OpenThePage() {
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
        Tap(Control("Main Menu", "Settings"));
        Tap(Control("Settings", "Comfort"));
        Frames(30);
        ASSERT_TRUE(Shown("Comfort"));
    }
    std::vector<UIToggle*> Switches() {
        return PanelNamed("Comfort")->Object().GetComponentsInChildren<UIToggle>(true);
    }
    std::vector<UISlider*> Levels() { return PanelNamed("Comfort")->Object().GetComponentsInChildren<UISlider>(true); }
    // The second argument is a fraction of the control's width: on a box at x 100 that is 200
    // wide, 0.2 taps at x 140. The height is the middle of the box.
    void TapAt(const UIPointerTarget& control, float across = 0.5f) {
        const UIRect box = control.GetComponent<RectTransform>()->ScreenRect();
        finger.Tap({box.x + box.width * across, box.y + box.height * 0.5f});
        Frames(2);
    }

    static float Db(const char* parameter) {
        // No check here expects 99, so a parameter the mixer does not fill in fails its
        // comparison.
        float db = 99.f;
        AudioMixer::Main().GetFloat(parameter, db);
        return db;
    }
    // Skips orbs without an hpCue because the colour-blind check dereferences it. Null means no
    // such orb is in the scene yet.
    OrbBehaviour* AnOrb() {
        const auto orbs = TheScene().FindObjectsOfType<OrbBehaviour>();
        const auto tinted = std::find_if(orbs.begin(), orbs.end(), [](OrbBehaviour* o) { return o->hpCue; });
        return tinted != orbs.end() ? *tinted : nullptr;
    }
    // A missing group is recorded as a failure, since the plain false would otherwise pass for
    // switches that are properly hidden.
    bool AudioSwitchesShown() {
        for (CanvasGroup* group : TheScene().FindObjectsOfType<CanvasGroup>(true))
            if (group->Object().Name() == "Switches") return group->interactable && group->alpha > 0.f;
        ADD_FAILURE() << "no audio switches";
        return false;
    }
    // A missing button also gives false, which would pass the round before the choices are made
    // but fail the one after.
    bool PauseOnTheRight() {
        UIButton* pause = Control("Hud", "Pause");
        return pause != nullptr && pause->GetComponent<RectTransform>()->ScreenRect().Center().x > 270.f;
    }
};

TEST_F(ComfortPageTest, EveryChoiceIsKeptAcrossARestart) {
    // Holds a function and not a value because it is asked in two rounds, with restarts between
    // them.
    struct Choice {
        const char* name;
        /// Whether the choice shows in the game now (in play, where it is a matter of play).
        std::function<bool()> holds;
    };
    const std::vector<Choice> choices{
        {"reduced motion", [] { return Tween::ReducedMotion() && Tween::MotionAmplitude() == 0.f; }},
        {"larger text", [] { return UIText::TextScale() == ComfortSettings::LargerTextScale; }},
        {"slower game", [] { return Time::GameSpeed() == ComfortSettings::SlowerGameSpeed; }},
        {"left-handed layout", [&] { return PauseOnTheRight(); }},
        {"colour-blind orbs",
         [&] {
             OrbBehaviour* orb = AnOrb();
             if (orb == nullptr) return false;
             const auto palette = HitPointPalette::Colours();
             const bool safeColour = std::find(palette.begin(), palette.end(), orb->CurrentColor()) != palette.end();
             return safeColour && orb->hpCue->Object().ActiveSelf();
         }},
        {"battery saver in menus", [] { return ComfortSettings::FrameRateCap(EGameState::Pause) == 30; }},
        {"battery saver in play", [] { return ComfortSettings::FrameRateCap(EGameState::Gameplay) == 30; }},
        {"music level", [] { return Db("MusicLevel") == -24.f; }},
        {"effects level", [] { return Db("SFXLevel") == -24.f; }},
    };
    // The word is both the label and the expected answer: "after" requires all choices to hold,
    // "before" requires none to. It waits for an orb first, as the colour check cannot hold
    // without one.
    auto inPlay = [&](const char* when) {
        PlayFromTheMenu();
        ASSERT_TRUE(FramesUntil([&] { return AnOrb() != nullptr; }, 20.f)) << when;
        Frames(10);
        for (const Choice& choice : choices)
            EXPECT_EQ(choice.holds(), std::string(when) == "after") << when << ": " << choice.name;
    };

    // A new player's game is as it always was.
    inPlay("before");
    // The first round ends inside a level, and the page is reached from the main menu.
    Restart();

    OpenThePage();
    ASSERT_FALSE(AudioSwitchesShown()) << "the switches drawn above the screens step aside for the page";
    // Checked right before its own tap and not for all switches up front, because an earlier tap
    // is what makes the saver in play available.
    for (UIToggle* toggle : Switches()) {
        ASSERT_TRUE(toggle->IsInteractable()) << "the saver in play opens once the saver is on";
        TapAt(*toggle);
    }
    // A tap a fifth of the way across is expected to set -24, the value compared later on the
    // sliders and in the mixer.
    for (UISlider* level : Levels()) TapAt(*level, 0.2f);
    for (UIToggle* toggle : Switches()) EXPECT_TRUE(toggle->IsOn());
    Restart();

    // The page shows every choice again.
    OpenThePage();
    for (UIToggle* toggle : Switches()) EXPECT_TRUE(toggle->IsOn());
    for (UISlider* level : Levels()) EXPECT_EQ(level->Value(), -24.f);
    Tap(Control("Comfort", "Close"));
    Frames(30);
    EXPECT_TRUE(AudioSwitchesShown()) << "back over the settings";
    Tap(Control("Settings", "Close"));
    inPlay("after");
}

TEST_F(ComfortPageTest, TheLeftHandedLayoutGoesBackWhenItIsSwitchedOff) {
    OpenThePage();
    // The counters on screen over the menu; the others follow the choice as they first show.
    std::vector<UILeftHandedMirror*> mirrors;
    // Filled in step with mirrors, so built[i] is where mirrors[i] stood before the switch was
    // touched.
    std::vector<Vector2> built;
    for (UILeftHandedMirror* mirror : TheScene().FindObjectsOfType<UILeftHandedMirror>()) {
        mirrors.push_back(mirror);
        built.push_back(mirror->GetComponent<RectTransform>()->anchoredPosition);
    }
    ASSERT_GE(mirrors.size(), 3u) << "gems, hearts and coins";
    // Picked by position: index 4 is the fifth switch found, so one added or moved ahead of it
    // would make this tap a different choice.
    UIToggle* leftHanded = Switches()[4];
    TapAt(*leftHanded);
    for (std::size_t i = 0; i < mirrors.size(); ++i) {
        EXPECT_TRUE(mirrors[i]->Mirrored()) << mirrors[i]->Object().Name();
        // Mirroring negates x, so a counter built at 40 is expected at -40. The whole position is
        // compared once the layout is switched back.
        EXPECT_EQ(mirrors[i]->GetComponent<RectTransform>()->anchoredPosition.x, -built[i].x);
    }
    TapAt(*leftHanded);
    for (std::size_t i = 0; i < mirrors.size(); ++i) {
        EXPECT_FALSE(mirrors[i]->Mirrored()) << mirrors[i]->Object().Name();
        EXPECT_EQ(mirrors[i]->GetComponent<RectTransform>()->anchoredPosition, built[i]);
    }
}

TEST_F(ComfortPageTest, LeftHandedTheShopAndSkinsControlsStayApart) {
    OpenThePage();
    TapAt(*Switches()[4]);
    Tap(Control("Comfort", "Close"));
    Tap(Control("Settings", "Close"));
    auto box = [&](const char* screen, const char* name) {
        for (RectTransform* r : PanelNamed(screen)->Object().GetComponentsInChildren<RectTransform>())
            if (r->Object().Name() == name) return r->ScreenRect();
        ADD_FAILURE() << screen << " has no " << name;
        return UIRect{};
    };
    // Separation along one axis is enough, and touching edges count as apart: a box ending at x
    // 100 is clear of one starting at 100, but not of one starting at 99 at the same height.
    auto apart = [](const UIRect& a, const UIRect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    };
    // Measured once on the menu, then compared with the controls of both screens.
    UIRect coins{};
    for (RectTransform* r : TheScene().FindObjectsOfType<RectTransform>())
        if (r->Object().Name() == "Coin Counter") coins = r->ScreenRect();
    ASSERT_LT(coins.Center().x, 270.f) << "the coins went left";
    for (const char* screen : {"ShopPanel", "Skins"}) {
        // The shop's panel and its menu button have different names. The std::string makes this a
        // comparison of text and not of pointers.
        Tap(Control("Main Menu", screen == std::string("Skins") ? "Skins" : "Shop"));
        Frames(30);
        const UIRect back = box(screen, "Close"), gems = box(screen, "Gems");
        EXPECT_GT(back.Center().x, 270.f) << screen;
        EXPECT_GT(gems.Center().x, 270.f) << screen;
        EXPECT_TRUE(apart(back, gems)) << screen;
        EXPECT_TRUE(apart(back, coins)) << screen;
        EXPECT_TRUE(apart(gems, coins)) << screen;
        // The next pass taps a main menu button, so the screen is closed and given time to leave.
        Tap(Control(screen, "Close"));
        Frames(30);
    }
}

}  // namespace
}  // namespace moo::test
