#pragma once
// Gives its body a horizontal velocity; offered to event bindings made in the scene configuration.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class Rigidbody2D;

class SoftPhysicsBounce : public Component {
public:
    /// The body's velocity becomes (xVel, 0).
    void SetVelocity(float xVel);

protected:
    void Awake() override;

private:
    Handle<Rigidbody2D> body;
};

}  // namespace moo
