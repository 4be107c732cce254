#pragma once
// An axis-aligned box: in canvas units (y up, origin at the canvas's lower-left corner) for
// layout, in screen pixels (y down, origin top-left, like Input::PointerPosition) once drawn.

#include "platform/core/Math.h"

#include <algorithm>

namespace moo {

struct UIRect {
    float x = 0.f;  // left edge
    float y = 0.f;  // lower edge in canvas units, upper edge in screen pixels
    float width = 0.f;
    float height = 0.f;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const UIRect&) const = default;

    static constexpr UIRect FromMinMax(Vector2 a, Vector2 b) {
        const float x0 = std::min(a.x, b.x);
        const float y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }
    /// The overlap of two boxes; empty (zero size) when they do not meet.
    static constexpr UIRect Intersect(const UIRect& a, const UIRect& b) {
        const float x0 = std::max(a.x, b.x);
        const float y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.XMax(), b.XMax());
        const float y1 = std::min(a.YMax(), b.YMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

}  // namespace moo
