#pragma once
// Colour along a normalised time: two or more keys, blended linearly between them.

#include "platform/core/Math.h"

#include <utility>
#include <vector>

namespace moo {

struct ColorKey {
    float time = 0.f;
    Color color = Color::White();
};

class ColorGradient {
public:
    ColorGradient() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit ColorGradient(std::vector<ColorKey> keys);
    static ColorGradient Constant(Color c) { return ColorGradient({{0.f, c}}); }
    static ColorGradient Between(Color from, Color to) { return ColorGradient({{0.f, from}, {1.f, to}}); }

    /// White when there are no keys; the end colours outside the keys.
    Color Evaluate(float t) const;
    const std::vector<ColorKey>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

private:
    std::vector<ColorKey> keys;
};

}  // namespace moo
