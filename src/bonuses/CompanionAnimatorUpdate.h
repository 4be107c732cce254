#pragma once
// Paces the companion's walk by how fast the spring drags it along.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class Animator;
class Rigidbody2D;

class CompanionAnimatorUpdate : public Component {
protected:
    void Awake() override;
    void Update() override;

private:
    Handle<Animator> animator;
    int speedId = 0;
    Handle<Rigidbody2D> body;
};

}  // namespace moo
