/*
 * Turns the object by speed times the seconds since the last frame, so the rate does not depend on
 * the frame rate.
 */
#include "orbs/Rotation.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace moo {

void Rotation::Update() {
    const float dt = unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    GetTransform().Rotate(axis, speed * dt);
}

}  // namespace moo
