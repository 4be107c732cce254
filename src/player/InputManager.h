#pragma once
// The game's input owner: the "GameplayControls" actions, reached through the single instance.

#include "player/BaseInputManager.h"
#include "player/ButtonControls.h"
#include "player/GameplayControls.h"

namespace moo {

class InputManager : public BaseInputManager<InputManager, GameplayControls> {
public:
    /// The pointer position in screen pixels (performed on every change).
    InputAction& PositionAction() const { return controls->Input().Position(); }
    /// The press (performed when it goes down, canceled when released).
    InputAction& IsTriggeredAction() const { return controls->Input().IsTriggered(); }
    /// The keyboard and game controller actions, enabled with the pointer's.
    ButtonControls& Buttons() { return buttons; }

protected:
    void OnEnable() override {
        BaseInputManager::OnEnable();
        buttons.Enable();
    }
    void OnDisable() override {
        BaseInputManager::OnDisable();
        buttons.Disable();
    }

private:
    ButtonControls buttons;
};

}  // namespace moo
