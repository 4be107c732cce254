#pragma once
// An orb's motion: the physics engine makes it rise and fall, the game imposes its horizontal speed
// so that it crosses the field at a constant pace and leaves the side walls as fast as it came.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace moo {

class AudioSource;
class Rigidbody2D;

class OrbBounce : public GameStateBehaviour {
public:
    /// Played when the orb bounces off a side wall.
    Handle<AudioSource> bounceAudioSource;
    /// Skeletal effect where the orb touches the floor or the ceiling, tinted in the orb's colour.
    Template bounceVFX;
    float alpha = 0.45f;
    /// Upward impulse of AddForce when the orb bounces on the ground.
    float verticalForce = 3.f;
    /// Camera shake on a floor or ceiling bounce; no shake when the duration is 0 or less.
    float duration = 0.f;
    float strength = 3.f;
    int vibrato = 10;
    float randomness = 90.f;
    bool fadeOut = true;

    float HorizontalVelocity() const { return horizontalVelocity; }
    /// Imposes the horizontal speed one frame from now.
    void SetHorizontalVelocity(float xVel);
    /// Applies the impulse one frame from now, then keeps the horizontal speed it gives.
    void AddForceOnInit(Vector2 force);
    /// Restarts the vertical motion: keeps the horizontal speed, then one upward impulse of verticalForce.
    void AddForce();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    Routine CoSetVelocity();
    Routine CoAddForce(Vector2 force);
    void ShowBounce(Vector2 point);

    float horizontalVelocity = 0.f;
    Handle<Rigidbody2D> body;
};

}  // namespace moo
