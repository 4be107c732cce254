#pragma once
// The game without a pointer: the keyboard and game controller actions (ButtonControls) put to
// work. In play the movement keys move the cow (PlayerMovement reads them) and Escape, P or Start
// pause; on the pause screen they resume, and so does B. Everywhere else the arrows, the d-pad, the
// stick and Tab move the focus among the screen's controls, Enter, Space or A press it, and B,
// Backspace, Escape or P take the screen's way back. F11 switches the window to fullscreen and back.

#include "platform/core/Component.h"
#include "platform/input/InputAction.h"

namespace moo {

class UIEventSystem;

class UINavigation : public Component {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPause(const InputAction::CallbackContext& context);
    void OnCancel(const InputAction::CallbackContext& context);
    void OnSubmit(const InputAction::CallbackContext& context);
    void OnNextFocus(const InputAction::CallbackContext& context);
    void OnFocusUp(const InputAction::CallbackContext& context);
    void OnFocusDown(const InputAction::CallbackContext& context);
    void OnFocusLeft(const InputAction::CallbackContext& context);
    void OnFocusRight(const InputAction::CallbackContext& context);
    void OnFullscreen(const InputAction::CallbackContext& context);
    /// In play the arrows belong to the cow.
    bool InPlay() const;
    UIEventSystem* Events() const;
    void Subscribe(bool on);

    bool subscribed = false;
};

}  // namespace moo
