/*
 * Turns the enabled flag, the awake state and the owner's activity into paired OnEnable and
 * OnDisable calls. Until RunAwake has run, SetEnabled only stores the flag. RefreshSwitch compares
 * the wanted state with switchedOn, so repeated calls fire no hook twice, and RunDestroyHooks
 * closes the cycle once.
 */
#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace moo {

Transform& Component::GetTransform() const { return ownerObject->transform; }
const std::string& Component::Name() const { return ownerObject->Name(); }
Scene& Component::GetScene() const { return ownerObject->GetScene(); }

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    RefreshSwitch();
}

bool Component::IsActiveAndEnabled() const {
    return isEnabled && awoken && IsAlive() && ownerObject->ActiveInHierarchy();
}

void Component::RunAwake() {
    if (awoken) return;
    // Set before Awake so that a nested call returns at once.
    awoken = true;
    ownerObject->GetScene().Register(*this);
    Awake();
}

void Component::RefreshSwitch() {
    const bool shouldBeOn = awoken && isEnabled && IsAlive() && ownerObject->ActiveInHierarchy();
    if (shouldBeOn == switchedOn) return;
    // Stored before the hooks, so a hook that calls SetEnabled is compared against the new state.
    switchedOn = shouldBeOn;
    if (shouldBeOn) {
        if (!started) ownerObject->GetScene().QueueStart(*this);
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::RunDestroyHooks() {
    if (destroyHooksRun) return;
    destroyHooksRun = true;
    if (switchedOn) {
        switchedOn = false;
        OnDisable();
    }
    if (awoken) OnDestroy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return ownerObject->GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopAllCoroutines() { ownerObject->GetScene().Routines().StopAllOf(*this); }

}  // namespace moo
