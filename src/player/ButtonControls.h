#pragma once
// The game's keyboard and game controller actions, beside the pointer's GameplayControls: moving the
// cow (arrows, A/D, the d-pad, the left stick), pausing (Escape, P, Start), and the menus' focus
// (Tab, the arrows, the d-pad, the stick), pressing it (Enter, Space, A) and going back (B,
// Backspace), and the window's fullscreen (F11).

#include "platform/input/InputActionSet.h"

namespace moo {

class ButtonControls {
public:
    static constexpr const char* AssetName = "ButtonControls";

    ButtonControls();
    ButtonControls(const ButtonControls&) = delete;
    ButtonControls& operator=(const ButtonControls&) = delete;

    /// -1 (left) to 1 (right).
    InputAction& Move() const { return *move; }
    InputAction& Pause() const { return *pause; }
    InputAction& Submit() const { return *submit; }
    InputAction& Cancel() const { return *cancel; }
    InputAction& NextFocus() const { return *nextFocus; }
    InputAction& FocusUp() const { return *focusUp; }
    InputAction& FocusDown() const { return *focusDown; }
    InputAction& FocusLeft() const { return *focusLeft; }
    InputAction& FocusRight() const { return *focusRight; }
    InputAction& Fullscreen() const { return *fullscreen; }

    void Enable() { map.Enable(); }
    void Disable() { map.Disable(); }
    const InputActionSet& Actions() const { return map; }

private:
    InputActionSet map;
    InputAction* move;
    InputAction* pause;
    InputAction* submit;
    InputAction* cancel;
    InputAction* nextFocus;
    InputAction* focusUp;
    InputAction* focusDown;
    InputAction* focusLeft;
    InputAction* focusRight;
    InputAction* fullscreen;
};

}  // namespace moo
