/*
 * Hands out reusable copies of a template from a first-in, first-out line, instantiating when the
 * line offers none. Both Get overloads and Lend draw through TakeOldest; the result is null when
 * there is neither a usable copy nor a scene and template to make one.
 */
#include "bonuses/SceneObjectPool.h"

#include "platform/core/Scene.h"

namespace moo {

SceneObject* SceneObjectPool::TakeOldest() {
    while (!avaiableInstances.empty()) {
        SceneObject* object = avaiableInstances.front().Get();
        // Only the front is examined: a lent copy still on also holds back those behind it, and
        // the caller makes a new one.
        if (object != nullptr && object->ActiveSelf()) return nullptr;  // lent and still showing
        avaiableInstances.pop_front();
        if (object != nullptr) return object;  // else destroyed while waiting
    }
    return nullptr;
}

SceneObject* SceneObjectPool::Get() {
    if (SceneObject* object = TakeOldest()) {
        object->SetActive(true);
        return object;
    }
    Scene* scene = Scene::Current();
    return scene && objectTemplate ? scene->Instantiate(objectTemplate) : nullptr;
}

SceneObject* SceneObjectPool::Get(Vector3 position, Quaternion rotation, SceneObject* parent) {
    if (SceneObject* object = TakeOldest()) {
        // Its own scale is kept, as a new copy would have the template's.
        object->SetParent(parent, false);
        object->transform.SetPosition(position);
        object->transform.SetRotation(rotation);
        object->SetActive(true);
        return object;
    }
    Scene* scene = Scene::Current();
    return scene && objectTemplate ? scene->Instantiate(objectTemplate, position, rotation, parent) : nullptr;
}

SceneObject* SceneObjectPool::Lend(Vector3 position, Quaternion rotation, SceneObject* parent) {
    SceneObject* object = Get(position, rotation, parent);
    // Queued while still active; its own active flag later tells TakeOldest that it is free.
    if (object != nullptr) avaiableInstances.emplace_back(object);
    return object;
}

void SceneObjectPool::ReturnToPool(SceneObject& object) {
    // Must be switched off, or TakeOldest would take it for a lent copy still in use.
    object.SetActive(false);
    avaiableInstances.emplace_back(&object);
}

}  // namespace moo
