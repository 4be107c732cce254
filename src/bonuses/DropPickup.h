#pragma once
// Something on the field that the cow picks up by touching it: coins and bonuses.

#include "core/ResetComponent.h"

#include <string>

namespace moo {

struct Collision2D;

class DropPickup : public ResetComponent {
public:
    /// The tag of what can pick it up.
    std::string pickableByTag = "Player";

    virtual void PickUp() = 0;

protected:
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace moo
