#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace moo {

Transform& Component::GetTransform() const { return owner->transform; }
const std::string& Component::Name() const { return owner->Name(); }
Scene& Component::GetScene() const { return owner->GetScene(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    RefreshSwitch();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && awoken && IsAlive() && owner->ActiveInHierarchy();
}

void Component::RunAwake() {
    if (awoken) return;
    awoken = true;
    owner->GetScene().Register(*this);
    Awake();
}

void Component::RefreshSwitch() {
    const bool shouldBeOn = awoken && enabled && IsAlive() && owner->ActiveInHierarchy();
    if (shouldBeOn == switchedOn) return;
    switchedOn = shouldBeOn;
    if (shouldBeOn) {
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
    return owner->GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopAllCoroutines() { owner->GetScene().Routines().StopAllOf(*this); }

}  // namespace moo
