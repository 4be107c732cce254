#include "economy/Utilities.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <numeric>
#include <string>

namespace moo {

int Utilities::CompareDistance(const Vector3& a, const Vector3& b) {
    const float da = a.SqrMagnitude();
    const float db = b.SqrMagnitude();
    return da < db ? -1 : (da > db ? 1 : 0);
}

int Utilities::LeastCommonMultiple(int a, int b) {
    const std::int64_t small = std::min(a, b);
    const std::int64_t large = std::max(a, b);
    // Below 2 the product; otherwise the first multiple of the larger that the smaller divides, which is
    // large / gcd * small (the product itself when they share no factor).
    const std::int64_t result = small < 2 ? small * large : large / std::gcd(small, large) * small;
    return static_cast<int>(result);
}

float Utilities::NoZero(float a) { return a == 0.f ? 1.f : a; }

float Utilities::FloatParseEN(std::string_view f) {
    // The US format groups thousands with commas; they carry no value.
    std::string text(f);
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    const std::string_view number =
        first == std::string::npos ? std::string_view() : std::string_view(text).substr(first, last - first + 1);
    const std::string_view digits = !number.empty() && number.front() == '+' ? number.substr(1) : number;
    float value = 0.f;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        Log::Warning("\"{}\" is not a number in US-English form; 0 is used", f);
        return 0.f;
    }
    return value;
}

bool Utilities::TossACoin() { return Random::Value() > 0.5f; }

}  // namespace moo
