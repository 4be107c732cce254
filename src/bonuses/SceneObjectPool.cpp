/*
 * Reuses objects in the order they came back and instantiates the template when the queue runs
 * dry; without a current scene or a template, Get returns null, so callers must check.
 */
#include "bonuses/SceneObjectPool.h"

#include "platform/core/Scene.h"

namespace moo {

SceneObject* SceneObjectPool::Get() {
    while (!avaiableInstances.empty()) {
        SceneObject* object = avaiableInstances.front().Get();
        avaiableInstances.pop_front();
        if (object == nullptr) continue;  // destroyed while waiting
        object->SetActive(true);
        return object;
    }
    Scene* scene = Scene::Current();
    return scene && objectTemplate ? scene->Instantiate(objectTemplate) : nullptr;
}

void SceneObjectPool::ReturnToPool(SceneObject& object) {
    object.SetActive(false);
    avaiableInstances.emplace_back(&object);
}

}  // namespace moo
