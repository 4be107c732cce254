/*
 * Keeps a horizontal velocity in currentVelocity and copies it to the body whenever a new speed is
 * drawn. Start picks the first direction, and after that each contact with a limit object reverses
 * it. Disabling the component takes the body out of the simulation until it is enabled again.
 */
#include "orbs/SpawnerMovement.h"

#include "economy/Utilities.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace moo {

void SpawnerMovement::Awake() {
    limitsLayer = Layers::NameToLayer("UFOLimits");
    body = GetComponent<Rigidbody2D>();
    GameStateBehaviour::Awake();
}

void SpawnerMovement::Start() {
    // A velocity set before Start keeps its direction and only gets a new speed; zero means none
    // was handed over.
    if (currentVelocity != Vector2::Zero()) {
        RandomizeSpeed();
        return;
    }
    // The coin only supplies a sign for the next call to invert, so both directions stay equally
    // likely.
    currentVelocity = {Utilities::TossACoin() ? 1.f : -1.f, 0.f};
    InvertAndRandomizeSpeed();
}

void SpawnerMovement::ApplyRandomSpeed(float sign) {
    currentVelocity.x = sign * Random::Range(minSpeed, maxSpeed);
    if (Rigidbody2D* rb = body.Get()) rb->SetVelocity({currentVelocity.x, currentVelocity.y});
}

void SpawnerMovement::RandomizeSpeed() { ApplyRandomSpeed(currentVelocity.x < 0.f ? -1.f : 1.f); }

void SpawnerMovement::InvertAndRandomizeSpeed() { ApplyRandomSpeed(currentVelocity.x < 0.f ? 1.f : -1.f); }

void SpawnerMovement::OnEnable() {
    if (Rigidbody2D* rb = body.Get()) rb->SetSimulated(true);
}

void SpawnerMovement::OnDisable() {
    if (Rigidbody2D* rb = body.Get()) rb->SetSimulated(false);
}

void SpawnerMovement::OnCollisionEnter2D(const Collision2D& collision) {
    // A negative layer index means the limits layer is not known, and then no contact turns the
    // saucer.
    if (collision.object != nullptr && limitsLayer >= 0 && collision.object->Layer() == limitsLayer)
        InvertAndRandomizeSpeed();
}

}  // namespace moo
