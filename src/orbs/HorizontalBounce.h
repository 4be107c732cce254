#pragma once
// Added to an orb at its first slanted contact: from then on every floor or ceiling contact restarts
// its vertical motion with the same upward impulse, which fixes the height of its bounces.

#include "platform/core/Component.h"

namespace moo {

class HorizontalBounce : public Component {
protected:
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace moo
