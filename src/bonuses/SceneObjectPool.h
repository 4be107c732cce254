#pragma once
// A template and the inactive copies given back to it.

#include "platform/core/Handle.h"
#include "platform/core/Template.h"

#include <deque>

namespace moo {

class SceneObject;

struct SceneObjectPool {
    Template objectTemplate;
    std::deque<Handle<SceneObject>> avaiableInstances;

    /// The oldest returned copy, activated; a new copy of the template when none is left.
    SceneObject* Get();
    /// Deactivates the object and queues it for the next Get.
    void ReturnToPool(SceneObject& object);
};

}  // namespace moo
