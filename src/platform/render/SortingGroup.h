#pragma once
// Draws every renderer below it as one group: the group sorts among other renderers by its
// own layer and order, and its members sort among themselves by theirs.

#include "platform/core/Component.h"

#include <cstdint>
#include <string>

namespace moo {

class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int SortingLayerIndex() const;
    /// Tells groups apart where layer and order are equal (stable while the group lives).
    std::uintptr_t GroupId() const { return reinterpret_cast<std::uintptr_t>(this); }

    /// The group the object's renderers belong to: the nearest enabled one on it or above it.
    static SortingGroup* Of(const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace moo
