/*
 * Converts single field values to and from JSON for the record templates, where the field's type
 * picks the overload. Reading is strict: the JSON type has to suit the field and numbers have to
 * fit its range. The target is assigned only after the value has passed, so a refused read leaves
 * that field as it was.
 */
#include "platform/storage/RecordJson.h"

#include <cmath>
#include <limits>

namespace moo {
namespace {

bool ReadInt(const nlohmann::json& j, std::int32_t& v) {
    if (!j.is_number_integer()) return false;
    // Unsigned values are compared as unsigned first; read as signed, 18446744073709551615 would
    // turn into -1 and pass. The limit is 2147483647, so 2147483648 is refused.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    const auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) return false;
    v = static_cast<std::int32_t>(i);
    return true;
}

}  // namespace

nlohmann::json RecordJson::Value(std::int32_t v) { return v; }
nlohmann::json RecordJson::Value(bool v) { return v; }
nlohmann::json RecordJson::Value(float v) { return v; }
nlohmann::json RecordJson::Value(const std::string& v) { return v; }
nlohmann::json RecordJson::Value(const std::vector<std::int32_t>& v) { return v; }
// An absent list becomes null and an empty one [], which keeps the two apart when read back.
nlohmann::json RecordJson::Value(const std::optional<std::vector<std::int32_t>>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

bool RecordJson::Read(const nlohmann::json& j, std::int32_t& v) { return ReadInt(j, v); }

bool RecordJson::Read(const nlohmann::json& j, bool& v) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
}

bool RecordJson::Read(const nlohmann::json& j, float& v) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // The range is tested before narrowing: 1e39 is a valid double but does not fit a float. Whole
    // numbers such as 3 are accepted too.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    v = static_cast<float>(d);
    return true;
}

bool RecordJson::Read(const nlohmann::json& j, std::string& v) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
}

bool RecordJson::Read(const nlohmann::json& j, std::vector<std::int32_t>& v) {
    if (!j.is_array()) return false;
    // Items gather in a local list, so [1, 2, "x"] fails without leaving 1 and 2 in v.
    std::vector<std::int32_t> values;
    values.reserve(j.size());
    for (const nlohmann::json& item : j) {
        std::int32_t value = 0;
        if (!ReadInt(item, value)) return false;
        values.push_back(value);
    }
    v = std::move(values);
    return true;
}

bool RecordJson::Read(const nlohmann::json& j, std::optional<std::vector<std::int32_t>>& v) {
    if (j.is_null()) {
        v.reset();
        return true;
    }
    std::vector<std::int32_t> values;
    if (!Read(j, values)) return false;
    v = std::move(values);
    return true;
}

}  // namespace moo
