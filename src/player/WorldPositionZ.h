#pragma once
// Puts its object at a fixed world depth when created, keeping x and y.

#include "platform/core/Component.h"

namespace moo {

class WorldPositionZ : public Component {
public:
    float zWorldPosition = 0.f;

protected:
    void Awake() override;
};

}  // namespace moo
