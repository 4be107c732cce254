/*
 * Builds curves from keys and evaluates them. The constructor sorts the keys and settles a slope
 * for both sides of each, and Evaluate relies on that: its binary search needs the order, and the
 * slope lists share the keys' indices. Constant, Linear and FromJson all build through this
 * constructor.
 */
#include "platform/core/Curve.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace moo {

Curve::Curve(std::vector<CurveKey> k) : keys(std::move(k)) {
    // Stable, so keys at the same time keep their given order and form a step: after (1, 0) and
    // (1, 5), a curve going on to time 2 starts from 5.
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    const std::size_t n = keys.size();
    inSlopes.resize(n);
    outSlopes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Smooth slope: the chord between the neighbours (flat at the ends).
        float smooth = 0.f;
        if (n > 1) {
            // An end key stands in for its missing neighbour, so its slope is the chord to the
            // only one it has: (0, 0), (1, 2), (3, 2) get slopes 2, 2/3 and 0.
            const CurveKey& a = keys[i == 0 ? 0 : i - 1];
            const CurveKey& b = keys[i + 1 < n ? i + 1 : n - 1];
            smooth = b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0.f;
        }
        inSlopes[i] = keys[i].inTangent.value_or(smooth);
        outSlopes[i] = keys[i].outTangent.value_or(smooth);
    }
}

Curve Curve::Constant(float value) { return Curve({{0.f, value, 0.f, 0.f}}); }

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.f;
    return Curve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Past the end checks, a time that is not NaN lies strictly between the first and last key, so
    // the search finds a key with another before it.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    const std::size_t i1 = static_cast<std::size_t>(it - keys.begin());
    const std::size_t i0 = i1 - 1;
    const CurveKey& a = keys[i0];
    const CurveKey& b = keys[i1];
    const float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Slopes are per unit of time and t runs from 0 to 1, hence the factor dt. For Linear(0, 0, 2,
    // 4) at time 1: 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * outSlopes[i0] + h01 * b.value + h11 * dt * inSlopes[i1];
}

std::optional<Curve> Curve::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<Curve> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (json.is_number()) return Constant(json.get<float>());
    if (!json.is_array() || json.empty()) return fail("a curve is a non-empty list of keys");
    std::vector<CurveKey> keys;
    for (const auto& k : json) {
        CurveKey key;
        if (k.is_array() && k.size() >= 2 && k[0].is_number() && k[1].is_number()) {
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
        } else if (k.is_object() && k.contains("t") && k.contains("v") && k["t"].is_number() && k["v"].is_number()) {
            key.time = k["t"].get<float>();
            key.value = k["v"].get<float>();
            // A tangent that is not a number is ignored, and the smooth slope is used.
            if (k.contains("in") && k["in"].is_number()) key.inTangent = k["in"].get<float>();
            if (k.contains("out") && k["out"].is_number()) key.outTangent = k["out"].get<float>();
        } else {
            return fail("a key is [time, value] or {\"t\": time, \"v\": value}");
        }
        keys.push_back(key);
    }
    return Curve(std::move(keys));
}

}  // namespace moo
