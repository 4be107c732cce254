#pragma once
// An axis-aligned box in world units (a renderer's extent, a camera's view).

#include "platform/core/Math.h"

#include <algorithm>

namespace moo {

struct Bounds2D {
    Vector2 center;
    Vector2 extents;  // half the size

    static Bounds2D FromMinMax(Vector2 min, Vector2 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector2 Min() const { return center - extents; }
    Vector2 Max() const { return center + extents; }
    Vector2 Size() const { return extents * 2.f; }
    bool Contains(Vector2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    bool Intersects(const Bounds2D& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
    /// Grows the box to hold the point.
    void Encapsulate(Vector2 p) {
        const Vector2 lo{std::min(Min().x, p.x), std::min(Min().y, p.y)};
        const Vector2 hi{std::max(Max().x, p.x), std::max(Max().y, p.y)};
        *this = FromMinMax(lo, hi);
    }
};

}  // namespace moo
