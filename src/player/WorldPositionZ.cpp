/*
 * Replaces the z of its object's world position once, in Awake.
 */
#include "player/WorldPositionZ.h"

#include "platform/core/SceneObject.h"

namespace moo {

void WorldPositionZ::Awake() {
    Transform& t = GetTransform();
    const Vector3 p = t.Position();
    t.SetPosition({p.x, p.y, zWorldPosition});
}

}  // namespace moo
