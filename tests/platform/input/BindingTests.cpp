#include "InputFixture.h"

#include "platform/core/Log.h"
#include "platform/input/Gamepads.h"
#include "support/TempFolder.h"

#include <SDL.h>

#include <gmock/gmock.h>

#include <fstream>

namespace moo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

SDL_Event KeyEvent(SDL_Scancode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event ButtonEvent(SDL_JoystickID controller, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = controller;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event AxisEvent(SDL_JoystickID controller, SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = controller;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value * 32767.f);
    return e;
}

class BindingFixture : public InputFixture {
protected:
    BindingFixture() {
        move =
            &controls.AddAction({"Move",
                                 EInputActionType::Value,
                                 EInputControl::Bindings,
                                 {InputBinding::Key(SDL_SCANCODE_LEFT, -1.f), InputBinding::Key(SDL_SCANCODE_A, -1.f),
                                  InputBinding::Key(SDL_SCANCODE_RIGHT), InputBinding::Key(SDL_SCANCODE_D),
                                  InputBinding::Axis(SDL_CONTROLLER_AXIS_LEFTX, -1.f, -1.f),
                                  InputBinding::Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.f)}});
        confirm = &controls.AddAction({"Confirm",
                                       EInputActionType::Button,
                                       EInputControl::Bindings,
                                       {InputBinding::Key(SDL_SCANCODE_RETURN), InputBinding::Key(SDL_SCANCODE_SPACE),
                                        InputBinding::Button(SDL_CONTROLLER_BUTTON_A)}});
        Record(*confirm);
        move->performed.Add([this](const InputAction::CallbackContext& c) { moves.push_back(c.ReadValue<float>()); });
        controls.Enable();
    }
    void Send(const SDL_Event& e) { Input::HandleSdlEvent(e); }

    InputAction* move = nullptr;
    InputAction* confirm = nullptr;
    std::vector<float> moves;
};

TEST_F(BindingFixture, AKeyPressedAndLetGoWithinOneFrameReportsBoth) {
    Send(KeyEvent(SDL_SCANCODE_RETURN, true));
    Send(KeyEvent(SDL_SCANCODE_RETURN, false));
    EXPECT_THAT(log, IsEmpty()) << "nothing is delivered before the frame's input stage";
    Frame();
    EXPECT_THAT(log, ElementsAre("Confirm started", "Confirm performed down", "Confirm canceled"));
    EXPECT_FALSE(Input::KeyHeld(SDL_SCANCODE_RETURN));
}

TEST_F(BindingFixture, TwoBindingsOfOneButtonPressItOnceUntilBothAreLetGo) {
    Send(KeyEvent(SDL_SCANCODE_SPACE, true));
    Send(ButtonEvent(3, SDL_CONTROLLER_BUTTON_A, true));
    Send(KeyEvent(SDL_SCANCODE_SPACE, true, true));  // the key's repeat
    Send(KeyEvent(SDL_SCANCODE_SPACE, false));
    Frame();
    EXPECT_THAT(log, ElementsAre("Confirm started", "Confirm performed down"));
    EXPECT_TRUE(confirm->IsPressed());
    Send(ButtonEvent(3, SDL_CONTROLLER_BUTTON_A, false));
    Frame();
    EXPECT_THAT(log, ElementsAre("Confirm started", "Confirm performed down", "Confirm canceled"));
}

TEST_F(BindingFixture, OpposedKeysAddUpAndAStickCountsPastItsDeadZone) {
    struct Step {
        SDL_Event event;
        float expected;
    };
    const std::vector<Step> steps = {
        {KeyEvent(SDL_SCANCODE_A, true), -1.f},
        {KeyEvent(SDL_SCANCODE_RIGHT, true), 0.f},
        {KeyEvent(SDL_SCANCODE_A, false), 1.f},
        {KeyEvent(SDL_SCANCODE_RIGHT, false), 0.f},
        {AxisEvent(1, SDL_CONTROLLER_AXIS_LEFTX, 0.2f), 0.f},  // a stick at rest is seldom at 0
        {AxisEvent(1, SDL_CONTROLLER_AXIS_LEFTX, -1.f), -1.f},
        {AxisEvent(1, SDL_CONTROLLER_AXIS_LEFTX, 0.65f), 0.5f},
    };
    for (const Step& step : steps) {
        Send(step.event);
        Frame();
        EXPECT_NEAR(move->ReadValue<float>(), step.expected, 0.01f);
    }
    EXPECT_EQ(moves.size(), 6u) << "the stick inside its dead zone changes nothing";
}

TEST_F(BindingFixture, AControllerPulledOutLetsGoOfWhatItHeld) {
    Send(ButtonEvent(7, SDL_CONTROLLER_BUTTON_A, true));
    Send(AxisEvent(7, SDL_CONTROLLER_AXIS_LEFTX, 1.f));
    Frame();
    ASSERT_TRUE(confirm->IsPressed());
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 7;
    Send(gone);
    Frame();
    EXPECT_FALSE(confirm->IsPressed());
    EXPECT_EQ(move->ReadValue<float>(), 0.f);
}

/// SDL's game controller support with its virtual controllers, for one case.
class VirtualControllerFixture : public BindingFixture {
protected:
    VirtualControllerFixture() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
    ~VirtualControllerFixture() override {
        Gamepads::Stop();
        std::filesystem::remove_all(folder);
    }
    /// Attaches a controller of the standard layout; its device index.
    int Attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    /// What SDL has to say, as the app loop polls it.
    void Poll() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);
    }
    std::filesystem::path folder = MakeTempFolder("moo-pads");
};

TEST_F(VirtualControllerFixture, AControllerPluggedInPressesAndPulledOutLetsGo) {
    ASSERT_TRUE(Gamepads::Start(folder / "gamecontrollerdb.txt"));
    EXPECT_EQ(Gamepads::Count(), 0);
    const int device = Attach();
    ASSERT_GE(device, 0) << SDL_GetError();
    Poll();
    ASSERT_EQ(Gamepads::Count(), 1) << "hot-plugged: opened as it comes";
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    Poll();
    Frame();
    EXPECT_TRUE(confirm->IsPressed());
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    Poll();
    Frame();
    EXPECT_EQ(Gamepads::Count(), 0);
    EXPECT_FALSE(confirm->IsPressed()) << "a controller pulled out lets go of its buttons";
}

TEST_F(VirtualControllerFixture, MappingsInTheCommunityFormatAreReadAndABadFileIsNamed) {
    struct Case {
        const char* text;
        int read;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"# a comment\n"
         "0300000012ab000034cd000001000000,Test Pad,a:b0,b:b1,x:b2,y:b3,back:b4,start:b6,leftx:a0,lefty:a1,"
         "platform:Linux,\n",
         1, "1 read from"},
        {"this is no mapping\nnor is this\n", 0, "no line is a mapping"},
    };
    for (const Case& c : cases) {
        const auto file = folder / "gamecontrollerdb.txt";
        std::ofstream(file) << c.text;
        ASSERT_TRUE(Gamepads::Start(file));
        EXPECT_EQ(Gamepads::MappingsRead(), c.read) << c.text;
        EXPECT_THAT(Log::LastMessage(), ::testing::HasSubstr(c.logged)) << c.text;
        Gamepads::Stop();
    }
}

}  // namespace
}  // namespace moo::test
