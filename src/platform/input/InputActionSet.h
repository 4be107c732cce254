#pragma once
// A named set of input actions, enabled and disabled together (the game's "GameplayControls").

#include "platform/input/InputAction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

struct InputActionDescription {
    std::string name;
    EInputActionType type = EInputActionType::Button;
    EInputControl control = EInputControl::PointerPress;
    /// What a Bindings action reads.
    std::vector<InputBinding> bindings = {};
};

class InputActionSet {
public:
    explicit InputActionSet(std::string setName, const std::vector<InputActionDescription>& actions = {});
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    const std::string& Name() const { return name; }

    /// Adds an action, disabled until Enable (of it or of the set).
    InputAction& AddAction(InputActionDescription description);
    /// The action of that name, or nullptr.
    InputAction* FindAction(std::string_view actionName) const;
    bool Contains(const InputAction& action) const;

    void Enable();
    void Disable();
    /// True when every action of the set is enabled.
    bool Enabled() const;

    std::size_t Count() const { return actions.size(); }
    auto begin() const { return actions.begin(); }
    auto end() const { return actions.end(); }

private:
    std::string name;
    std::vector<std::unique_ptr<InputAction>> actions;
};

}  // namespace moo
