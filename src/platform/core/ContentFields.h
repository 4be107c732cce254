#pragma once
// Reading a content object field by field: typed getters with defaults and ranges (every number is
// checked finite and in range before it is converted, so no value wraps or overflows), a report for
// every bad field that names its path ("orbTemplates[1].hpMinColor"), and the keys nobody asked
// for (likely misspellings). What a bad field does is the reader's owner's choice: log and keep
// the default, or throw and refuse the whole object.

#include "platform/core/Curve.h"
#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

class ContentFields {
public:
    /// Told of each bad field with its path; the getter then returns its default (unless this throws).
    using BadField = std::function<void(const std::string& path, const std::string& why)>;
    static constexpr float Unbounded = std::numeric_limits<float>::max();

    ContentFields(const nlohmann::json& object, std::string path, BadField onBadField);

    /// The text parsed as a JSON object; none with the reason in why, naming the path of the value it stops
    /// at ("orbTemplates[1].weight: ... '1e400'") when the text breaks off inside the object.
    static std::optional<nlohmann::json> ParseObject(std::string_view text, std::string& why);

    bool IsObject() const { return object.is_object(); }
    bool Has(std::string_view key) const { return IsObject() && object.contains(key); }
    /// The raw value (and marks the key as read), or null when absent.
    const nlohmann::json* Find(std::string_view key);

    float Number(std::string_view key, float fallback, float min = -Unbounded, float max = Unbounded);
    int Int(std::string_view key, int fallback, int min, int max);
    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key, std::string fallback);
    /// "#rrggbb" or "#rrggbbaa".
    Color Colour(std::string_view key, Color fallback);
    /// A curve whose keys are finite and whose values stay within [min, max], between the keys too.
    Curve CurveOf(std::string_view key, const Curve& fallback, float min = -Unbounded, float max = Unbounded);
    /// A list of [x, y], each coordinate finite and within [-limit, limit].
    std::vector<Vector2> Vectors(std::string_view key, float limit = Unbounded);
    /// Exactly out.size() numbers ([x, y, w, h], ...) into out; false with out kept when absent, and
    /// reported too when the field is something else.
    bool Numbers(std::string_view key, std::span<float> out);
    std::vector<std::string> Strings(std::string_view key);
    /// The objects of a list field, each with its own reader; other entries are reported and skipped.
    std::vector<ContentFields> Objects(std::string_view key);
    /// The object of a field; a reader of nothing when absent or not an object.
    ContentFields Object(std::string_view key);

    /// The path of a field below this object, for reports and nested readers.
    std::string PathOf(std::string_view key) const;
    std::string PathOf(std::string_view key, std::size_t index) const;
    /// Reports this object itself as bad.
    void Report(const std::string& why) const { onBadField(path.empty() ? "(top)" : path, why); }
    /// Reports every key that no getter asked for (a likely misspelling).
    void ReportUnknown() const;

protected:
    /// Checks a number that is there; reports and gives the fallback when it is not a number in range.
    float CheckedNumber(std::string_view key, const nlohmann::json& value, float fallback, float min, float max);
    template <class T>
    T Fail(std::string_view key, const std::string& why, T fallback) const {
        onBadField(PathOf(key), why);
        return fallback;
    }

private:
    const nlohmann::json& object;
    std::string path;
    BadField onBadField;
    std::vector<std::string> read;
};

}  // namespace moo
