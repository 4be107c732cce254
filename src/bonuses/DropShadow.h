#pragma once
// The shadow on the ground line under a falling drop: it follows the drop's x and darkens as the
// drop comes down.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace moo {

class SceneObject;
class SpriteRenderer;

class DropShadow : public Component {
public:
    /// Height above the ground line from which the shadow is invisible.
    float maxDistance = 7.f;

protected:
    void Awake() override;
    void Update() override;

private:
    Handle<SceneObject> parent;
    Handle<SpriteRenderer> sprite;
    Color defaultColor = Color::White();
    Color hiddenColor = Color::Clear();
    /// Where the drop was when the shadow last followed it; a drop at rest leaves it as it is.
    Vector3 followedAt;
    bool following = false;
};

}  // namespace moo
