#pragma once
// A template and the copies given back to it, oldest first. A copy lent (Lend) waits in the same
// line while it is still on, and is taken again once it has switched itself off.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

#include <deque>

namespace moo {

class SceneObject;

struct SceneObjectPool {
    Template objectTemplate;
    std::deque<Handle<SceneObject>> avaiableInstances;

    /// The oldest returned copy, activated; a new copy of the template when none is left (or the
    /// oldest is a lent one still on).
    SceneObject* Get();
    /// The same, put in place (world position and rotation, under `parent`) before it is switched
    /// on, so that its body starts there; a new copy is made there.
    SceneObject* Get(Vector3 position, Quaternion rotation, SceneObject* parent = nullptr);
    /// A copy that comes back by itself: once it has switched itself off (a one-shot effect at its
    /// end), a later Get or Lend takes it again.
    SceneObject* Lend(Vector3 position, Quaternion rotation, SceneObject* parent = nullptr);
    /// Deactivates the object and queues it for the next Get.
    void ReturnToPool(SceneObject& object);

private:
    /// The oldest copy that is off, out of the line; null when there is none (or a lent one still on is first).
    SceneObject* TakeOldest();
};

}  // namespace moo
