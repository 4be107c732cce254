#pragma once
// The orthographic camera. It looks along +z from its transform's position; its orthographic
// size is half the visible height in world units, and the width follows the output's aspect.
// Screen points are output pixels with the origin at the top left, y down, as SDL, the input and
// the UI have them; viewport points run from (0, 0) bottom left to (1, 1) top right. The z of a screen or viewport
// point is the distance in front of the camera.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Bounds2D.h"

namespace moo {

class Camera : public Component {
public:
    float orthographicSize = 5.f;
    Color backgroundColor{0.08f, 0.09f, 0.14f, 1.f};

    /// The enabled camera tagged "MainCamera", else the first enabled one, in the current scene.
    static Camera* Main();
    static Camera* Main(Scene& scene);

    /// The logical output size every camera maps to; the render system sets it each frame.
    static Vector2 OutputSize();
    static void SetOutputSize(Vector2 pixels);

    float Aspect() const;
    /// Output size in logical pixels.
    float PixelWidth() const { return OutputSize().x; }
    float PixelHeight() const { return OutputSize().y; }
    /// The world box the camera sees.
    Bounds2D ViewBounds() const;
    bool Sees(const Bounds2D& bounds) const { return ViewBounds().Intersects(bounds); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace moo
