#pragma once
// A named input action bound to one pointer control, or to keys and game controller controls, with
// started / performed / canceled notifications delivered on the game thread by Input::BeginFrame.

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/InputBinding.h"

#include <string>
#include <type_traits>
#include <vector>

namespace moo {

namespace detail {
struct ActionDelivery;
}

enum class EInputActionType {
    Value,   ///< reports performed on every change of its value
    Button,  ///< started + performed when pressed, canceled when released
};

/// What an action reads.
enum class EInputControl {
    PointerPosition,  ///< screen position of the cursor or the primary touch, in pixels
    PointerPress,     ///< the left mouse button or a finger on the screen
    Bindings,         ///< its keys and game controller controls (a button is pressed from 0.5 on)
};

enum class EInputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class InputAction : public Trackable {
public:
    class CallbackContext {
    public:
        CallbackContext(const InputAction& source, EInputActionPhase when, Vector2 reading, double realTime)
            : action(&source), phase(when), value(reading), time(realTime) {}

        template <class T>
        T ReadValue() const {
            static_assert(std::is_same_v<T, Vector2> || std::is_same_v<T, float>,
                          "an action value reads as Vector2 or float");
            if constexpr (std::is_same_v<T, Vector2>)
                return value;
            else
                return value.x;
        }
        bool ReadValueAsButton() const { return value.x >= 0.5f; }
        const InputAction& Action() const { return *action; }
        EInputActionPhase Phase() const { return phase; }
        bool Started() const { return phase == EInputActionPhase::Started; }
        bool Performed() const { return phase == EInputActionPhase::Performed; }
        bool Canceled() const { return phase == EInputActionPhase::Canceled; }
        /// Real time of the frame that delivered it.
        double Time() const { return time; }

    private:
        const InputAction* action;
        EInputActionPhase phase;
        Vector2 value;
        double time;
    };

    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

    InputAction(std::string actionName, EInputActionType actionType, EInputControl boundControl);
    ~InputAction() override;

    const std::string& Name() const { return name; }
    EInputActionType Type() const { return type; }
    EInputControl Control() const { return control; }
    /// The keys and controller controls a Bindings action reads; their readings add up, within -1 to 1.
    const std::vector<InputBinding>& Bindings() const { return bindings; }
    void AddBinding(const InputBinding& binding) { bindings.push_back(binding); }

    /// Starts listening; the current state is not reported, the next change is.
    void Enable();
    /// Stops listening; a press in progress ends with canceled so no listener stays held.
    void Disable();
    bool Enabled() const { return enabled; }
    EInputActionPhase Phase() const;

    /// The last value it reported (a button reads 1 while pressed).
    template <class T>
    T ReadValue() const {
        return CallbackContext(*this, Phase(), value, 0.0).ReadValue<T>();
    }
    bool IsPressed() const { return inProgress; }

private:
    friend struct detail::ActionDelivery;

    void DeliverPosition(Vector2 position, double realTime);
    void DeliverPress(bool down, double realTime);
    /// A Bindings action's new reading: a press, a release or a change of value.
    void DeliverReading(float reading, double realTime);

    std::string name;
    EInputActionType type;
    EInputControl control;
    std::vector<InputBinding> bindings;
    Vector2 value;
    bool enabled = false;
    bool inProgress = false;
};

}  // namespace moo
