#pragma once
// The engine's one random generator: seedable for reproducible runs, clock-seeded otherwise.

#include "platform/core/Math.h"

#include <cstdint>

namespace moo {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static void SeedFromClock();
    /// Uniform in [0, 1], both ends included.
    static float Value();
    /// Uniform in [a, b], both ends included.
    static float Range(float a, float b);
    /// Uniform integer in [min, max), max excluded; min when the range is empty.
    static int IntExclusive(int min, int max);
    /// Uniform integer in [min, max], both included.
    static int IntInclusive(int min, int max);
    static Vector2 InsideUnitCircle();
    static Vector2 OnUnitCircle();
    /// Raw state, for determinism checks.
    static std::uint64_t State();
    /// 64 raw random bits.
    static std::uint64_t Next();
};

}  // namespace moo
