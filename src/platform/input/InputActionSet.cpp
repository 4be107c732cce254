/*
 * Holds a named group of input actions and passes enabling and disabling on to each of them. The
 * set owns its actions through unique_ptr, so the references and pointers it hands out stay valid
 * while the list grows.
 */
#include "platform/input/InputActionSet.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace moo {

InputActionSet::InputActionSet(std::string setName, const std::vector<InputActionDescription>& descriptions)
    : name(std::move(setName)) {
    for (const auto& d : descriptions) AddAction(d);
}

InputAction& InputActionSet::AddAction(InputActionDescription description) {
    if (FindAction(description.name) != nullptr)
        Log::Warning("Input action set '{}': a second action named '{}'; lookups by name find the first", name,
                     description.name);
    actions.push_back(
        std::make_unique<InputAction>(std::move(description.name), description.type, description.control));
    // The name has been moved out of description by now; its bindings are still intact.
    for (const InputBinding& binding : description.bindings) actions.back()->AddBinding(binding);
    return *actions.back();
}

InputAction* InputActionSet::FindAction(std::string_view actionName) const {
    for (const auto& a : actions)
        if (a->Name() == actionName) return a.get();
    return nullptr;
}

bool InputActionSet::Contains(const InputAction& action) const {
    // Compares addresses, so an action of the same name in another set does not count.
    return std::any_of(actions.begin(), actions.end(), [&](const auto& a) { return a.get() == &action; });
}

void InputActionSet::Enable() {
    for (const auto& a : actions) a->Enable();
}

void InputActionSet::Disable() {
    for (const auto& a : actions) a->Disable();
}

bool InputActionSet::Enabled() const {
    // all_of is true for an empty range, so an empty set is ruled out first.
    return !actions.empty() && std::all_of(actions.begin(), actions.end(), [](const auto& a) { return a->Enabled(); });
}

}  // namespace moo
