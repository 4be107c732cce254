#pragma once
// The saucer's wandering: a constant horizontal speed, turned back with a new random speed by the
// objects on the "UFOLimits" layer.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace moo {

class Rigidbody2D;

class SpawnerMovement : public GameStateBehaviour {
public:
    float minSpeed = 3.f;
    float maxSpeed = 6.f;

    /// The game manager hands a chained Endless saucer the previous one's velocity before it first runs.
    Vector2 CurrentVelocity() const { return currentVelocity; }
    void SetCurrentVelocity(Vector2 v) { currentVelocity = v; }
    /// Keeps the direction (zero counts as positive) with a new random speed.
    void RandomizeSpeed();
    /// The opposite direction with a new random speed.
    virtual void InvertAndRandomizeSpeed();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    /// Gives the horizontal speed the sign and a random size in [minSpeed, maxSpeed].
    void ApplyRandomSpeed(float sign);

    Vector2 currentVelocity;
    Handle<Rigidbody2D> body;
    int limitsLayer = -1;
};

}  // namespace moo
