#pragma once
// Puts the player back between levels: whole again (a lost level leaves it dissolved), at its
// starting point with no shot of the last level left in Normal mode (in Endless the cow keeps its
// place and its shots fly on between chained levels), and the magazine back to its first slot.

#include "core/ResetComponent.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace moo {

class LostOnCollision;
class PlayerShoot;

class PlayerReset : public ResetComponent {
public:
    void Reset() override;

protected:
    void Start() override;

private:
    Vector3 startPosition;
    Handle<PlayerShoot> playerShoot;
    Handle<LostOnCollision> lostOnCollision;
};

}  // namespace moo
