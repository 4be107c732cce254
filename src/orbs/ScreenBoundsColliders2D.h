#pragma once
// The play-field walls, placed once from the camera view when the component first runs: a ceiling
// and a floor twice as long as the view is wide, two side walls twice as high as it is tall.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace moo {

class Camera;
class SceneObject;

class ScreenBoundsColliders2D : public Component {
public:
    enum class EPosition : std::uint8_t { Top = 0, Bottom = 1, Right = 2, Left = 3 };
    /// The depth at which the walls stand.
    static constexpr float Z_POSITION = 0.f;

    float colThickness = 4.f;
    /// A positive lowerOffset raises the floor into the view; the other offsets push their walls outward.
    float upperOffset = 0.f;
    float lowerOffset = 0.f;
    float leftOffset = 0.f;
    float rightOffset = 0.f;
    /// Wall objects, each with a box collider of unit size (or none).
    Handle<SceneObject> upperLimit;
    Handle<SceneObject> lowerLimit;
    /// Stands on the negative-x side of the view.
    Handle<SceneObject> rightLimit;
    /// Stands on the positive-x side of the view.
    Handle<SceneObject> leftLimit;

    /// Half the width and half the height of the view in world units (set when the walls are placed).
    Vector2 ScreenSize() const { return screenSize; }
    /// Half the width and height of a camera's view, measured between the world points under its
    /// screen corners. The spawner's in-view test measures the view the same way.
    static Vector2 ViewHalfSize(const Camera& camera);

protected:
    void Start() override;

private:
    Vector2 screenSize;
};

}  // namespace moo
