#pragma once
// The first solid contact with a damager ends the run: the cow dissolves in the damager's colour
// and the game enters GameLost. A revive makes it appear again; a reset of the level restores it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace moo {

class PlayerInvincibility;

class LostOnCollision : public Component {
public:
    static constexpr float MinDissolvePower = -1.f;  // fully visible
    static constexpr float MaxDissolvePower = 1.f;   // fully dissolved

    /// Seconds of the dissolve.
    float dissolveDuration = 1.5f;
    /// Seconds of the reappearing.
    float appearDuration = 1.5f;

    void Dissolve(Color color);
    void Appear();
    /// Whole again at once, whatever dissolve is under way: a new level never starts with a
    /// dissolved cow.
    void Restore();

protected:
    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    Handle<PlayerInvincibility> playerInvincibility;
    int dissolvePowerID = 0;
    int dissolveColorID = 0;
};

}  // namespace moo
