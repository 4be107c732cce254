/*
 * Holds one process-wide generator, so the same seed followed by the same calls in the same order
 * repeats the same values. Floats, integers and circle points are all built on Next(), and adding
 * or dropping a draw shifts the ones after it. The state has no lock and has to be used from one
 * thread at a time.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace moo {
namespace {

// xoshiro256** seeded by splitmix64: fast, well distributed, same numbers on every platform.
struct Generator {
    // An all-zero state would produce zeros forever, so it starts non-zero even when never seeded.
    std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1ull};
};

Generator& Gen() {
    static Generator g;
    return g;
}

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // SplitMix moves x on at each call, so even seed 0 gives four different words.
    for (auto& word : Gen().s) word = SplitMix(x);
}

void Random::SeedFromClock() {
    Seed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

std::uint64_t Random::Next() {
    auto& s = Gen().s;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    // Has to be taken before s[1] changes below.
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

namespace {

// Unbiased draw in [0, span) by rejection.
std::uint64_t Below(std::uint64_t span, std::uint64_t (*next)()) {
    // The largest multiple of span that fits. For span 10 the six highest raw values are redrawn,
    // or remainders 0 to 5 would come up slightly more often.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r = next();
    while (r >= limit) r = next();
    return r % span;
}

}  // namespace

int Random::IntExclusive(int min, int max) {
    if (max <= min) return min;
    // Widened first, since INT_MAX - INT_MIN does not fit an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span, &Random::Next)));
}

int Random::IntInclusive(int min, int max) {
    if (max < min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min + 1);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span, &Random::Next)));
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        // Braces evaluate left to right, so x gets the first draw and seeded runs agree.
        const Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        // Corners are redrawn: (0.9, 0.9) has a squared length of 1.62.
        if (p.SqrMagnitude() <= 1.f) return p;
    }
}

Vector2 Random::OnUnitCircle() {
    const float a = Range(0.f, 2.f * Mathf::Pi);
    return {std::cos(a), std::sin(a)};
}

std::uint64_t Random::State() {
    const auto& s = Gen().s;
    return s[0] ^ Rotl(s[1], 13) ^ Rotl(s[2], 29) ^ Rotl(s[3], 47);
}

}  // namespace moo
