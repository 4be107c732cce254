/*
 * Measures the main camera's view in world units and sets each assigned wall just outside one edge
 * of it. The measuring is a static method, so the spawner's in-view test can use it without an
 * instance. Walls without an object are skipped, and later camera moves have no effect on the
 * placement.
 */
#include "orbs/ScreenBoundsColliders2D.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace moo {

// Distances between corner points, unlike differences of coordinates, stay non-negative and hold
// for a rolled camera too.
Vector2 ScreenBoundsColliders2D::ViewHalfSize(const Camera& camera) {
    const float depth = camera.GetTransform().Position().z;
    const Vector3 origin = camera.ScreenToWorldPoint({0.f, 0.f, depth});
    const Vector3 right = camera.ScreenToWorldPoint({camera.PixelWidth(), 0.f, depth});
    const Vector3 up = camera.ScreenToWorldPoint({0.f, camera.PixelHeight(), depth});
    return {Vector3::Distance(origin, right) * 0.5f, Vector3::Distance(origin, up) * 0.5f};
}

void ScreenBoundsColliders2D::Start() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        Log::Error("ScreenBoundsColliders2D: no main camera; the walls stay where they are");
        return;
    }
    const Vector3 c = camera->GetTransform().Position();
    screenSize = ViewHalfSize(*camera);
    const float t = colThickness;
    if (SceneObject* wall = upperLimit.Get()) {
        wall->transform.SetLocalScale({4.f * screenSize.x, t, t});
        // Half the thickness is added because the position is the wall's centre: with a half
        // height of 5 and a thickness of 4 the centre is 7 above the camera and the inner face
        // lies on the view's edge at 5.
        wall->transform.SetPosition({c.x, c.y + screenSize.y + t * 0.5f + upperOffset, Z_POSITION});
    }
    if (SceneObject* wall = lowerLimit.Get()) {
        wall->transform.SetLocalScale({4.f * screenSize.x, t, t});
        wall->transform.SetPosition({c.x, c.y - screenSize.y - t * 0.5f + lowerOffset, Z_POSITION});
    }
    if (SceneObject* wall = rightLimit.Get()) {
        wall->transform.SetLocalScale({t, 4.f * screenSize.y, t});
        wall->transform.SetPosition({c.x - screenSize.x - t * 0.5f - rightOffset, c.y, Z_POSITION});
    }
    if (SceneObject* wall = leftLimit.Get()) {
        wall->transform.SetLocalScale({t, 4.f * screenSize.y, t});
        wall->transform.SetPosition({c.x + screenSize.x + t * 0.5f + leftOffset, c.y, Z_POSITION});
    }
}

}  // namespace moo
