#pragma once
// Puts the player back between levels: at its starting point in Normal mode (in Endless the cow
// keeps its place between chained levels), and the magazine back to its first slot in both.

#include "core/ResetComponent.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace moo {

class PlayerShoot;

class PlayerReset : public ResetComponent {
public:
    void Reset() override;

protected:
    void Start() override;

private:
    Vector3 startPosition;
    Handle<PlayerShoot> playerShoot;
};

}  // namespace moo
