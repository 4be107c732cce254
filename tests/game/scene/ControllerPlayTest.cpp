// The game played with a game controller alone, through the real scene: a virtual controller of
// SDL's is plugged in and its buttons and stick are what SDL reports to the app loop. The focus is
// moved with the d-pad toward the control wanted, as a player looking at the screen does.

#include "economy/PlayerPrefInfo.h"
#include "platform/input/Gamepads.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIScrollList.h"
#include "platform/ui/UISelectable.h"
#include "player/PlayerMovement.h"
#include "ui/UILockedPopup.h"
#include "ui/UISkinButton.h"

#include "PlayedGameTest.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <utility>

namespace moo::test {
namespace {

class ControllerPlayTest : public PlayedGameTest {
protected:
    explicit ControllerPlayTest(const std::function<void()>& beforeStart = {}, bool drawFrames = false)
        : PlayedGameTest(3, drawFrames, beforeStart) {
        // No window has the focus in a test; the controller is still heard.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        started = Gamepads::Start(dataDir / "gamecontrollerdb.txt");
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        pad = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
    }
    ~ControllerPlayTest() override {
        if (pad) SDL_JoystickClose(pad);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
    }

    UISelectable* Focused() {
        auto* events = TheScene().FindFacility<UIEventSystem>();
        return events ? events->Focused() : nullptr;
    }
    /// A button pressed and let go, as SDL reports them to the app loop.
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        Frames(2);
        SDL_JoystickSetVirtualButton(pad, button, 0);
        Frames(2);
    }
    void Stick(float x) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * SDL_JOYSTICK_AXIS_MAX));
    }
    /// Moves the focus with the d-pad toward the control, as a player looking at the screen does;
    /// false when it does not get there.
    bool FocusOn(UIButton* target) {
        if (target == nullptr) return false;
        Frames(30);  // the screen comes in
        for (int press = 0; press < 12; ++press) {
            UISelectable* focused = Focused();
            if (focused == target) return true;
            if (focused == nullptr) {
                Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the first press shows the focus
                continue;
            }
            const Vector2 from = focused->GetComponent<RectTransform>()->ScreenRect().Center();
            const Vector2 to = target->GetComponent<RectTransform>()->ScreenRect().Center();
            const Vector2 d = to - from;
            // Screen pixels run downward.
            if (std::abs(d.y) >= std::abs(d.x))
                Press(d.y > 0.f ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
            else
                Press(d.x > 0.f ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        }
        return Focused() == target;
    }
    /// The consent panel a first start asks comes first, answered with the controller too.
    void AcceptConsentWithTheController() {
        ASSERT_TRUE(FramesUntil([&] { return Shown("Consent"); }, 2.f));
        ASSERT_TRUE(FocusOn(Control("Consent", "Accept")));
        Press(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(FramesUntil([&] { return !Shown("Consent"); }, 2.f));
    }
    /// Closes each explanation that comes up with A alone.
    void ReadExplanations() {
        for (int shown = 0; shown < 5; ++shown) {
            Frames(60);
            if (TheScene().FindObjectsOfType<UITutorialComponent>().empty()) return;
            Press(SDL_CONTROLLER_BUTTON_A);
            if (!TheScene().FindObjectsOfType<UITutorialComponent>().empty()) Press(SDL_CONTROLLER_BUTTON_A);
        }
        EXPECT_TRUE(TheScene().FindObjectsOfType<UITutorialComponent>().empty()) << "an explanation stays up";
    }
    float CowX() { return TheScene().FindObjectOfType<PlayerMovement>()->GetTransform().Position().x; }

    bool started = false;
    int device = -1;
    SDL_Joystick* pad = nullptr;
};

TEST_F(ControllerPlayTest, MenuPlayPauseResumeShopAndSettingsWithTheControllerAlone) {
    ASSERT_TRUE(started);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Frames(2);
    EXPECT_EQ(Gamepads::Count(), 1) << "plugged in after the start, opened as it comes";
    AcceptConsentWithTheController();

    // Play with A, past the first level's explanations.
    ASSERT_TRUE(FocusOn(Control("Main Menu", "Play")));
    Press(SDL_CONTROLLER_BUTTON_A);
    ReadExplanations();
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::Gameplay; }, 3.f));

    // The stick moves the cow both ways.
    const float start = CowX();
    Stick(1.f);
    Frames(30);
    const float right = CowX();
    EXPECT_GT(right, start + 0.5f);
    Stick(-1.f);
    Frames(60);
    EXPECT_LT(CowX(), right - 1.f);
    Stick(0.f);
    Frames(2);

    // Start pauses and resumes, B resumes too.
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(Phase(), EGameState::Pause);
    EXPECT_TRUE(FramesUntil([&] { return Shown("Paused"); }, 1.f));
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(Phase(), EGameState::Gameplay);
    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(Phase(), EGameState::Pause);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Phase(), EGameState::Gameplay);

    // To the menu from the pause screen.
    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(Phase(), EGameState::Pause);
    ASSERT_TRUE(FocusOn(Control("Paused", "Second")));
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 3.f));

    // The shop, the scores and the settings, each left with B.
    for (const auto& [button, screen] :
         {std::pair{"Shop", "ShopPanel"}, std::pair{"Leaderboard", "Leaderboard"}, std::pair{"Settings", "Settings"}}) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(FocusOn(Control("Main Menu", button)));
        Press(SDL_CONTROLLER_BUTTON_A);
        EXPECT_TRUE(FramesUntil([&] { return Shown(screen); }, 1.f));
        Frames(30);
        Press(SDL_CONTROLLER_BUTTON_B);
        EXPECT_TRUE(FramesUntil([&] { return !Shown(screen) && Shown("Main Menu"); }, 1.f));
    }
    EXPECT_EQ(Phase(), EGameState::MainMenu);
}

/// Lists are laid out as they are drawn.
class DrawnControllerPlayTest : public ControllerPlayTest {
protected:
    DrawnControllerPlayTest() : ControllerPlayTest({}, true) {}
};

TEST_F(DrawnControllerPlayTest, DownAndUpScrollTheTrophyListPastItsOnlyControl) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    AcceptConsentWithTheController();
    ASSERT_TRUE(FocusOn(Control("Main Menu", "Trophies")));
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([&] { return Shown("Trophies"); }, 1.f));
    Frames(30);
    UIScrollList* list = PanelNamed("Trophies")->Object().GetComponentInChildren<UIScrollList>();
    ASSERT_NE(list, nullptr);
    const float view = list->GetComponent<RectTransform>()->CanvasRect().height;
    const float rows = list->content->CanvasRect().height;
    ASSERT_GT(rows, view * 1.5f) << "the rows do not fit the list";
    const float halfView = 0.5f * view / (rows - view);  // in the list's 0..1 position
    auto position = [&] { return list->NormalizedPosition().y; };
    EXPECT_NEAR(position(), 0.f, 1e-3f);

    // The first press shows the focus on Close, the only control; each one after it scrolls.
    UIButton* close = Control("Trophies", "Close");
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(Focused(), close);
    float last = position();
    int presses = 0;
    while (last < 1.f - 1e-3f && presses < 10) {
        Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        Frames(30);
        ++presses;
        EXPECT_NEAR(position(), std::min(1.f, last + halfView), 1e-3f) << "press " << presses;
        last = position();
        EXPECT_EQ(Focused(), close);
    }
    EXPECT_NEAR(position(), 1.f, 1e-3f) << "the end is reached";
    EXPECT_EQ(presses, static_cast<int>(std::ceil(1.f / halfView)));
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Frames(30);
    EXPECT_NEAR(position(), 1.f, 1e-3f) << "it stops at the end";

    for (int press = 0; press <= presses; ++press) Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    Frames(30);
    EXPECT_NEAR(position(), 0.f, 1e-3f) << "Up brings it back";
    EXPECT_TRUE(Shown("Trophies"));
}

/// Last seen two days ago: the idle popup greets the player.
void AwayTwoDays() {
    StoredSettings::SetString(PlayerPrefInfo::IdleDate,
                              PlayerPrefInfo::ToBinDate(std::chrono::system_clock::now() - std::chrono::hours(48)));
    StoredSettings::Close();
}

class ReturningControllerPlayTest : public ControllerPlayTest {
protected:
    ReturningControllerPlayTest() : ControllerPlayTest(&AwayTwoDays) {}
};

TEST_F(ReturningControllerPlayTest, TheIdlePopupTrophiesAndALockedSkinWithTheControllerAlone) {
    AcceptConsentWithTheController();
    ASSERT_TRUE(FramesUntil([&] { return Shown("Idle Popup"); }, 2.f));
    ASSERT_TRUE(FocusOn(Control("Idle Popup", "Collect")));
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([&] { return !Shown("Idle Popup"); }, 2.f));
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));

    ASSERT_TRUE(FocusOn(Control("Main Menu", "Trophies")));
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(FramesUntil([&] { return Shown("Trophies"); }, 1.f));
    Frames(30);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(FramesUntil([&] { return !Shown("Trophies"); }, 1.f));

    // A locked skin's tile opens its popup with A; B closes the popup, then the screen.
    ASSERT_TRUE(FocusOn(Control("Main Menu", "Skins")));
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([&] { return Shown("Skins"); }, 1.f));
    UIButton* locked = nullptr;
    for (UISkinButton* tile : PanelNamed("Skins")->Object().GetComponentsInChildren<UISkinButton>())
        if (!tile->Unlocked() && locked == nullptr) locked = tile->buttonLocked.Get();
    ASSERT_TRUE(FocusOn(locked));
    Press(SDL_CONTROLLER_BUTTON_A);
    UIPanel* popup = TheScene().FindObjectOfType<UILockedPopup>(true)->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(FramesUntil([&] { return popup->IsVisible(); }, 1.f));
    Frames(30);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(FramesUntil([&] { return !popup->IsVisible(); }, 1.f));
    EXPECT_TRUE(Shown("Skins"));
    Frames(30);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(FramesUntil([&] { return !Shown("Skins") && Shown("Main Menu"); }, 1.f));
}

}  // namespace
}  // namespace moo::test
