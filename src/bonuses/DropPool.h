#pragma once
// The coin kinds and drop patterns of the wallet: every burst takes the next pattern of a
// shuffled list and fans its coins out sideways.

#include "bonuses/DropElement.h"
#include "bonuses/SceneObjectPool.h"
#include "platform/core/Math.h"

#include <vector>

namespace moo {

struct DropPool {
    /// One pool per coin kind.
    std::vector<SceneObjectPool> coinTypes;
    /// Step of the horizontal spread inside a burst.
    float velocityX = 0.2f;
    /// Upward impulse of every coin.
    float verticalForce = 0.2f;
    std::vector<DropElement> drops;
    /// The next pattern; survives shuffles.
    int index = 0;

    /// One burst at position; its coins will fly to counterPosition when collected.
    void Drop(Vector3 position, Vector3 counterPosition);
    /// Reorders the patterns by random keys from a clock-seeded generator.
    void Randomize();
};

}  // namespace moo
