/*
 * Tests built on this drive the pointer, call Frame, and compare the log with the expected lines.
 * The constructor builds a set of two actions, one following the pointer position and one its
 * press, and hooks the recorder to both. Because both write to the same log, it also shows their
 * order relative to each other.
 */
#pragma once
// A core scene plus the input stage of the frame, and a recorder of action notifications.

#include "platform/input/Input.h"
#include "platform/input/InputActionSet.h"
#include "support/CoreFixture.h"

#include <string>
#include <vector>

namespace moo::test {

class InputFixture : public CoreFixture {
protected:
    // The handlers are added before Enable, so nothing an action reports once enabled can be
    // missed.
    InputFixture()
        : controls("GameplayControls", {{"Position", EInputActionType::Value, EInputControl::PointerPosition},
                                        {"IsTriggered", EInputActionType::Button, EInputControl::PointerPress}}) {
        position = controls.FindAction("Position");
        trigger = controls.FindAction("IsTriggered");
        Record(*position);
        Record(*trigger);
        controls.Enable();
    }
    /// Input notifications come first in a frame, as in the app loop.
    void Frame(double dt = 1.0 / 60.0) { StepFrame(dt); }

    // The handlers capture this, so an action passed in must not notify after the fixture is gone.
    void Record(InputAction& action) {
        action.started.Add(
            [this](const InputAction::CallbackContext& c) { log.push_back(c.Action().Name() + " started"); });
        action.performed.Add([this](const InputAction::CallbackContext& c) {
            if (c.Action().Type() == EInputActionType::Value) {
                // Coordinates are cut to whole numbers, so 540.0 is logged as "540" and tests can
                // compare plain text.
                const Vector2 v = c.ReadValue<Vector2>();
                log.push_back(c.Action().Name() + " performed " + std::to_string(static_cast<int>(v.x)) + "," +
                              std::to_string(static_cast<int>(v.y)));
            } else {
                log.push_back(c.Action().Name() + " performed " + (c.ReadValueAsButton() ? "down" : "up"));
            }
        });
        action.canceled.Add(
            [this](const InputAction::CallbackContext& c) { log.push_back(c.Action().Name() + " canceled"); });
    }

    InputActionSet controls;
    InputAction* position = nullptr;
    InputAction* trigger = nullptr;
    std::vector<std::string> log;
};

}  // namespace moo::test
