#pragma once
// Turns its object steadily about an axis of its own frame while its phases run.

#include "core/GameStateBehaviour.h"
#include "platform/core/Math.h"

namespace moo {

class Rotation : public GameStateBehaviour {
public:
    Vector3 axis{0.f, 1.f, 0.f};
    /// Degrees per second.
    float speed = 3.f;
    /// Real time instead of scaled time: goes on through pause and slow motion.
    bool unscaled = false;

protected:
    void Update() override;
};

}  // namespace moo
