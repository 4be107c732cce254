/*
 * Converts points between world, viewport and screen space, with the viewport as the middle step
 * of both screen conversions. The mapping rests on the transform's position, orthographicSize and
 * one output size shared by all cameras. Enabling a camera puts it in its scene's RenderRegistry,
 * which Main searches.
 */
#include "platform/render/Camera.h"

#include "platform/core/SceneObject.h"
#include "platform/render/RenderRegistry.h"

#include <algorithm>

namespace moo {

namespace {

Vector2 outputSize{540.f, 960.f};

}  // namespace

Camera* Camera::Main() {
    Scene* scene = Scene::Current();
    return scene ? Main(*scene) : nullptr;
}

// The tag wins over registry order. The result is null when the scene has no registry or no camera
// in it, so callers must check.
Camera* Camera::Main(Scene& scene) {
    const auto* registry = scene.FindFacility<RenderRegistry>();
    if (registry == nullptr || registry->Cameras().empty()) return nullptr;
    for (Camera* camera : registry->Cameras())
        if (camera->Object().CompareTag("MainCamera")) return camera;
    return registry->Cameras().front();
}

Vector2 Camera::OutputSize() { return outputSize; }

// Each side is kept at 1 or more, so Aspect and ScreenToViewportPoint cannot divide by zero.
void Camera::SetOutputSize(Vector2 pixels) { outputSize = {std::max(pixels.x, 1.f), std::max(pixels.y, 1.f)}; }

float Camera::Aspect() const { return outputSize.x / outputSize.y; }

Bounds2D Camera::ViewBounds() const {
    const float halfHeight = orthographicSize;
    return {GetTransform().Position().XY(), {halfHeight * Aspect(), halfHeight}};
}

// With orthographicSize 5, a point 2.5 above the eye gives y = 2.5 / 10 + 0.5 = 0.75.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 eye = GetTransform().Position();
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * Aspect();
    return {(world.x - eye.x) / (2.f * halfWidth) + 0.5f, (world.y - eye.y) / (2.f * halfHeight) + 0.5f,
            world.z - eye.z};
}

// The inverse of WorldToViewportPoint; change the two together.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 eye = GetTransform().Position();
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * Aspect();
    return {eye.x + (viewport.x - 0.5f) * 2.f * halfWidth, eye.y + (viewport.y - 0.5f) * 2.f * halfHeight,
            eye.z + viewport.z};
}

// Screen points are SDL's output pixels (y down); viewport points run up.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    // On an output 960 high, screen y 240 becomes 1 - 0.25 = 0.75.
    return {screen.x / outputSize.x, 1.f - screen.y / outputSize.y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * outputSize.x, (1.f - viewport.y) * outputSize.y, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() { GetScene().Facility<RenderRegistry>().Add(*this); }

void Camera::OnDisable() {
    if (auto* registry = GetScene().FindFacility<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace moo
