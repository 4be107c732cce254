/*
 * Holds the state of one action and turns what Input delivers into started, performed and canceled
 * notifications. Enable and Disable put the action on Input's list and take it off; while it is
 * listed, Input::BeginFrame drives the Deliver functions. Each one stores the new value before
 * invoking handlers, so they can query the action itself.
 */
#include "platform/input/InputAction.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <utility>

namespace moo {

InputAction::InputAction(std::string actionName, EInputActionType actionType, EInputControl boundControl)
    : name(std::move(actionName)), type(actionType), control(boundControl) {}

InputAction::~InputAction() {
    // Takes the raw pointer off Input's list, without a canceled notification.
    if (enabled) Input::Unregister(*this);
}

void InputAction::Enable() {
    if (enabled) return;
    enabled = true;
    Input::Register(*this);
}

void InputAction::Disable() {
    if (!enabled) return;
    enabled = false;
    Input::Unregister(*this);
    if (inProgress) {
        // Cleared before the handlers run, so they see the action as released, and a nested
        // Disable returns early.
        inProgress = false;
        value = {};
        canceled.Invoke(CallbackContext(*this, EInputActionPhase::Canceled, value, Time::RealTime()));
    }
}

EInputActionPhase InputAction::Phase() const {
    if (!enabled) return EInputActionPhase::Disabled;
    return inProgress ? EInputActionPhase::Performed : EInputActionPhase::Waiting;
}

void InputAction::DeliverPosition(Vector2 position, double realTime) {
    value = position;
    performed.Invoke(CallbackContext(*this, EInputActionPhase::Performed, value, realTime));
}

void InputAction::DeliverPress(bool down, double realTime) {
    // Drops repeats: a second bound key pressed while the first is held starts nothing new.
    if (down == inProgress) return;
    inProgress = down;
    if (down) {
        value = {1.f, 0.f};
        // Taken before the call, because the action may be gone after it; alive is tested first so
        // that no member is read then.
        const auto life = Token();
        started.Invoke(CallbackContext(*this, EInputActionPhase::Started, value, realTime));
        // A started handler may have disabled or destroyed the action.
        if (life->alive && enabled && inProgress)
            performed.Invoke(CallbackContext(*this, EInputActionPhase::Performed, value, realTime));
    } else {
        value = {};
        canceled.Invoke(CallbackContext(*this, EInputActionPhase::Canceled, value, realTime));
    }
}

void InputAction::DeliverReading(float reading, double realTime) {
    if (type == EInputActionType::Button) {
        DeliverPress(reading >= 0.5f, realTime);
        return;
    }
    if (value.x == reading) return;
    value = {reading, 0.f};
    // A value that comes back to rest is still a change its listeners need.
    performed.Invoke(CallbackContext(*this, EInputActionPhase::Performed, value, realTime));
}

}  // namespace moo
