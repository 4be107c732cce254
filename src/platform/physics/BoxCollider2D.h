#pragma once

#include "platform/physics/Collider2D.h"

namespace moo {

class BoxCollider2D : public Collider2D {
public:
    /// Full width and height in the object's own frame.
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value) {
        size = value;
        RefreshShape();
    }

protected:
    ShapeDef Shape() const override { return {EShape::Box, size}; }

private:
    Vector2 size{1.f, 1.f};
};

}  // namespace moo
