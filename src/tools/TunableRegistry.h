#pragma once
// The float fields that tuning rows may nudge, by component class name and field name. A component
// class registers its tunable fields once (the scene does it for the game's classes); a row then finds
// the field on the component of that class on its owner.

#include "platform/core/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

class TunableRegistry {
public:
    template <class T>
    static void Add(std::string componentClass, std::string field, float T::*member) {
        Add(std::move(componentClass), std::move(field), [member](SceneObject& owner) -> float* {
            T* component = owner.GetComponent<T>();
            return component != nullptr ? &(component->*member) : nullptr;
        });
    }
    /// The field on the owner's component of that class, or null (no such component or field).
    static float* Find(SceneObject& owner, std::string_view componentClass, std::string_view field);
    /// The registered fields of a class, in registration order.
    static std::vector<std::string> Fields(std::string_view componentClass);
    /// Forgets every registered field (the next scene build registers its own).
    static void Clear();

private:
    using Resolve = std::function<float*(SceneObject&)>;
    static void Add(std::string componentClass, std::string field, Resolve resolve);
};

}  // namespace moo
