#pragma once
// The companion cow of the companion bonus: the player's cow rig at 0.6 scale with its blaster, on
// a spring to the player, on a layer of its own that only orbs and the saucer can strike.

#include "platform/core/Template.h"

namespace moo {

class CompanionBuilder {
public:
    static constexpr int Layer = 16;
    static constexpr float Scale = 0.6f;

    /// Names the companion's layer and lets only orbs and the saucer touch it.
    static void ConfigureCollisions();
    static Template CompanionTemplate();
};

}  // namespace moo
