#pragma once
// Small numeric helpers shared by the game.

#include "platform/core/Math.h"

#include <string_view>

namespace moo {

class Utilities {
public:
    /// Compares the squared lengths of two vectors: -1, 0 or +1.
    static int CompareDistance(const Vector3& a, const Vector3& b);
    /// Least common multiple of two positive integers: the first multiple of the larger that the smaller
    /// divides, or their product.
    static int LeastCommonMultiple(int a, int b);
    /// 1 when a is exactly 0, otherwise a.
    static float NoZero(float a);
    /// A float written the US-English way (full stop, optional comma grouping), whatever the device culture;
    /// 0 with a log line when the text is not a number.
    static float FloatParseEN(std::string_view f);
    /// True when a uniform draw in [0, 1] is above 0.5.
    static bool TossACoin();
};

}  // namespace moo
