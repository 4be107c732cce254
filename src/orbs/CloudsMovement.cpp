/*
 * Each frame adds a step that follows the sine of real time, so the drift reverses about every
 * 3.14 seconds.
 */
#include "orbs/CloudsMovement.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <cmath>

namespace moo {

void CloudsMovement::Update() {
    const float drift = std::sin(static_cast<float>(Time::RealTime())) * ampitude * speed * Time::UnscaledDeltaTime();
    GetTransform().Translate({drift, 0.f, 0.f});
}

}  // namespace moo
