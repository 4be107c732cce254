#pragma once
// Where content sits inside a box: text in its label, children in a layout group.

namespace moo {

enum class EHorizontalAlignment { Left, Center, Right };
enum class EVerticalAlignment { Top, Middle, Bottom };

struct UIAlignment {
    EHorizontalAlignment horizontal = EHorizontalAlignment::Left;
    EVerticalAlignment vertical = EVerticalAlignment::Top;

    /// Share of the free width left of the content: 0, 0.5 or 1.
    constexpr float HorizontalFraction() const {
        return horizontal == EHorizontalAlignment::Left ? 0.f : horizontal == EHorizontalAlignment::Center ? 0.5f : 1.f;
    }
    /// Share of the free height above the content: 0, 0.5 or 1.
    constexpr float VerticalFraction() const {
        return vertical == EVerticalAlignment::Top ? 0.f : vertical == EVerticalAlignment::Middle ? 0.5f : 1.f;
    }
    static constexpr UIAlignment Centered() { return {EHorizontalAlignment::Center, EVerticalAlignment::Middle}; }
};

/// Space kept free inside a box's edges, in canvas units.
struct UIPadding {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;

    static constexpr UIPadding All(float v) { return {v, v, v, v}; }
};

}  // namespace moo
