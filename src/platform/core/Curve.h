#pragma once
// An editable function from a float (a level, a time) to a float, given by keys.
// Between keys it is a cubic Hermite segment; outside the keys it holds the end values.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace moo {

struct CurveKey {
    float time = 0.f;
    float value = 0.f;
    /// Slopes at the key; when absent they are made smooth from the neighbours.
    std::optional<float> inTangent;
    std::optional<float> outTangent;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    static Curve Constant(float value);
    static Curve Linear(float time0, float value0, float time1, float value1);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

    /// Reads [[t, v], ...] or [{"t":..,"v":..,"in":..,"out":..}, ...]; an error text when malformed.
    static std::optional<Curve> FromJson(const nlohmann::json& json, std::string* error = nullptr);

private:
    std::vector<CurveKey> keys;
    std::vector<float> inSlopes;
    std::vector<float> outSlopes;
};

}  // namespace moo
