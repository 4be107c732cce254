#pragma once

#include "platform/physics/Collider2D.h"

namespace moo {

class CircleCollider2D : public Collider2D {
public:
    /// Scaled by the larger of the object's x and y scale.
    float Radius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        RefreshShape();
    }

protected:
    ShapeDef Shape() const override { return {EShape::Circle, {radius, radius}}; }

private:
    float radius = 0.5f;
};

}  // namespace moo
