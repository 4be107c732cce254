#include "core/PauseTimeScaler.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace moo {

void PauseTimeScaler::OnEnable() { Time::SetTimeScale(0.f); }

void PauseTimeScaler::OnDisable() {
    // Going away with its scene, it cannot wait a frame: time comes back at once, so that the next
    // scene does not start frozen.
    if (!IsAlive()) {
        Time::SetTimeScale(1.f);
        return;
    }
    // Restored to exactly 1, not to what it was; an inactive object leaves it as it is.
    if (Object().ActiveInHierarchy()) StartCoroutine(CoResetTimeScale());
}

Routine PauseTimeScaler::CoResetTimeScale() {
    co_await WaitFrames{1};
    Time::SetTimeScale(1.f);
}

}  // namespace moo
