/*
 * Reads the fields of one JSON object through typed getters that all go through Find, which
 * records the key, then check the value's type and range before converting it. A value that fails
 * goes to the callback with its path, and the getter gives back a default unless the callback
 * throws. Objects and Object make nested readers that share the callback and extend the path.
 * ReportUnknown compares the object's keys with the recorded ones, so it belongs after the last
 * getter. ParseObject stands before all this: it turns text into the object, and on failure parses
 * again with PathTracker to find where the text went wrong.
 */
#include "platform/core/ContentFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace moo {

using nlohmann::json;

// Keeps a reference to the value, not a copy: the JSON must outlive this reader and the nested
// readers made from it.
ContentFields::ContentFields(const json& value, std::string objectPath, BadField onBad)
    : object(value), path(std::move(objectPath)), onBadField(std::move(onBad)) {}

// The key counts as read as soon as it is present, even if its value then proves bad, so
// ReportUnknown does not report the same field twice. The pointer leads into the object the reader
// refers to.
const json* ContentFields::Find(std::string_view key) {
    if (!IsObject()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end()) return nullptr;
    read.emplace_back(key);
    return &*it;
}

namespace {

// Checked as read, before any conversion to float: a value beyond a float's range has no float.
bool InRange(double number, float min, float max) {
    // The bounds are widened to double rather than the number narrowed to float: 1e39 is finite as
    // a double but above the largest float, about 3.4e38, and is refused here before any cast.
    return std::isfinite(number) && number >= static_cast<double>(min) && number <= static_cast<double>(max);
}

std::string Outside(const json& value, float min, float max) {
    return fmt::format("{} is outside [{}, {}]", value.dump(), min, max);
}

// The first number in a curve's keys that is not a finite float, or null.
const json* FirstNonFloat(const json& value) {
    // Goes down through nested lists and objects. Texts, booleans and nulls pass, as judging the
    // shape is left to Curve::FromJson.
    if (value.is_number())
        return InRange(value.get<double>(), -ContentFields::Unbounded, ContentFields::Unbounded) ? nullptr : &value;
    if (!value.is_array() && !value.is_object()) return nullptr;
    for (const json& item : value)
        if (const json* bad = FirstNonFloat(item)) return bad;
    return nullptr;
}

// Where a curve leaves [min, max]: at a key, or between keys (a steep tangent overshoots).
std::optional<std::string> LeavesRange(const Curve& curve, float min, float max) {
    // Steps 1 to 63 split each segment; its two ends are tested as keys. For example, keys (0, 0)
    // and (1, 1) with slope 6 out of the first and 0 into the second reach 1.25 at time 0.5, so a
    // range of [0, 1] is refused though both keys lie in it.
    constexpr int SamplesPerSegment = 64;
    const std::vector<CurveKey>& keys = curve.Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float value = curve.Evaluate(keys[i].time);
        if (!InRange(value, min, max))
            return fmt::format("key {} value {} is outside [{}, {}]", i, keys[i].value, min, max);
        if (i + 1 == keys.size()) continue;
        const float from = keys[i].time;
        const float span = keys[i + 1].time - from;
        for (int step = 1; step < SamplesPerSegment; ++step) {
            const float between = curve.Evaluate(from + span * static_cast<float>(step) / SamplesPerSegment);
            if (!InRange(between, min, max))
                return fmt::format("reaches {} between keys {} and {}, outside [{}, {}]", between, i, i + 1, min, max);
        }
    }
    return std::nullopt;
}

}  // namespace

float ContentFields::CheckedNumber(std::string_view key, const json& value, float fallback, float min, float max) {
    // The type is tested first because the library's get throws on a value that is not a number.
    if (!value.is_number()) return Fail(key, "expected a number", fallback);
    if (!InRange(value.get<double>(), min, max)) return Fail(key, Outside(value, min, max), fallback);
    return value.get<float>();
}

float ContentFields::Number(std::string_view key, float fallback, float min, float max) {
    const json* value = Find(key);
    return value ? CheckedNumber(key, *value, fallback, min, max) : fallback;
}

int ContentFields::Int(std::string_view key, int fallback, int min, int max) {
    const json* value = Find(key);
    if (value == nullptr) return fallback;
    // Goes by how the number is written: 3 passes, while 3.0 is held as a float and is refused.
    if (!value->is_number_integer()) return Fail(key, "expected a whole number", fallback);
    // Compared at full width: a value past an int's range is an error, never wrapped into it.
    const bool wide =
        value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The library keeps non-negative whole numbers as unsigned 64-bit. One above the signed
    // maximum, such as 9223372036854775808, would turn negative in this conversion, so it is set
    // to 0 and refused through the flag; 3000000000 converts intact and fails against max.
    const std::int64_t number = wide ? 0 : value->get<std::int64_t>();
    if (wide || number < min || number > max)
        return Fail(key, fmt::format("{} is outside [{}, {}]", value->dump(), min, max), fallback);
    return static_cast<int>(number);
}

bool ContentFields::Bool(std::string_view key, bool fallback) {
    const json* value = Find(key);
    if (value == nullptr) return fallback;
    if (!value->is_boolean()) return Fail(key, "expected true or false", fallback);
    return value->get<bool>();
}

std::string ContentFields::String(std::string_view key, std::string fallback) {
    const json* value = Find(key);
    if (value == nullptr) return fallback;
    if (!value->is_string()) return Fail(key, "expected a text", std::move(fallback));
    return value->get<std::string>();
}

Color ContentFields::Colour(std::string_view key, Color fallback) {
    const json* value = Find(key);
    if (value == nullptr) return fallback;
    Color colour;
    // The text test must come first, since get throws on other types; a failed FromHex gives the
    // fallback, not the colour it was handed.
    if (!value->is_string() || !Color::FromHex(value->get<std::string>().c_str(), colour))
        return Fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"", fallback);
    return colour;
}

Curve ContentFields::CurveOf(std::string_view key, const Curve& fallback, float min, float max) {
    const json* value = Find(key);
    if (value == nullptr) return fallback;
    // Runs before the curve is built, so that the report can quote the offending number as the
    // JSON has it.
    if (const json* bad = FirstNonFloat(*value))
        return Fail(key, fmt::format("{} is not a finite number", bad->dump()), fallback);
    std::string why;
    std::optional<Curve> curve = Curve::FromJson(*value, &why);
    if (!curve) return Fail(key, why, fallback);
    if (const std::optional<std::string> outside = LeavesRange(*curve, min, max)) return Fail(key, *outside, fallback);
    return *curve;
}

std::vector<Vector2> ContentFields::Vectors(std::string_view key, float limit) {
    std::vector<Vector2> out;
    const json* value = Find(key);
    if (value == nullptr) return out;
    if (!value->is_array()) return Fail(key, "expected a list of [x, y]", out);
    for (const json& v : *value) {
        // One bad entry gives up the whole list, including the points already gathered, so a
        // caller gets the full list or an empty one.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fail(key, "expected a list of [x, y]", std::vector<Vector2>{});
        for (const json& coordinate : v)
            if (!InRange(coordinate.get<double>(), -limit, limit))
                return Fail(key, Outside(coordinate, -limit, limit), std::vector<Vector2>{});
        out.emplace_back(v[0].get<float>(), v[1].get<float>());
    }
    return out;
}

bool ContentFields::Numbers(std::string_view key, std::span<float> out) {
    const json* value = Find(key);
    if (value == nullptr) return false;
    const auto fits = [&] {
        if (!value->is_array() || value->size() != out.size()) return false;
        return std::all_of(value->begin(), value->end(), [](const json& v) { return v.is_number(); });
    };
    // Type and count are settled before the range loop, which can then call get on each entry
    // without a throw.
    if (!fits()) return Fail(key, fmt::format("expected {} numbers", out.size()), false);
    for (const json& number : *value)
        if (!InRange(number.get<double>(), -Unbounded, Unbounded))
            return Fail(key, Outside(number, -Unbounded, Unbounded), false);
    // Writing starts only after every number has passed, so a failure leaves out as it was, never
    // half filled.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (*value)[i].get<float>();
    return true;
}

std::vector<std::string> ContentFields::Strings(std::string_view key) {
    std::vector<std::string> out;
    const json* value = Find(key);
    if (value == nullptr) return out;
    if (!value->is_array()) return Fail(key, "expected a list of texts", out);
    for (const json& v : *value) {
        if (!v.is_string()) return Fail(key, "expected a list of texts", std::vector<std::string>{});
        out.push_back(v.get<std::string>());
    }
    return out;
}

std::vector<ContentFields> ContentFields::Objects(std::string_view key) {
    std::vector<ContentFields> out;
    const json* value = Find(key);
    if (value == nullptr) return out;
    if (!value->is_array()) return Fail(key, "expected a list", out);
    for (std::size_t i = 0; i < value->size(); ++i) {
        // The path uses the place in the JSON list, not in the result. In [{}, 5, {}] the 5 is
        // reported as entry [1] and skipped, and the third entry keeps the path [2] though it is
        // second in the result.
        ContentFields item((*value)[i], PathOf(key, i), onBadField);
        if (!item.IsObject()) {
            item.Report("expected an object");
            continue;
        }
        out.push_back(std::move(item));
    }
    return out;
}

ContentFields ContentFields::Object(std::string_view key) {
    // A null value, static because the reader returned below keeps a reference to it. IsObject is
    // false for it, so the getters give their defaults and ReportUnknown does nothing.
    static const json none;
    const json* value = Find(key);
    if (value != nullptr && !value->is_object()) Fail(key, "expected an object", 0);
    return ContentFields(value != nullptr && value->is_object() ? *value : none, PathOf(key), onBadField);
}

std::string ContentFields::PathOf(std::string_view key) const {
    // At the top, where the path is empty, the key stands alone; below it, "orbTemplates[1]" and
    // "weight" give "orbTemplates[1].weight".
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

std::string ContentFields::PathOf(std::string_view key, std::size_t index) const {
    return fmt::format("{}[{}]", PathOf(key), index);
}

// Covers this level only: a nested reader has its own list of read keys and needs its own call.
void ContentFields::ReportUnknown() const {
    if (!IsObject()) return;
    for (const auto& [key, value] : object.items())
        if (std::find(read.begin(), read.end(), key) == read.end()) onBadField(PathOf(key), "is not a known field");
}

namespace {

// Follows where a parse is, so that an error can name the value it stops at.
class PathTracker : public nlohmann::json_sax<json> {
public:
    std::string error;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        frames.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& name) override {
        frames.back().key = name;
        return true;
    }
    bool end_object() override { return End(); }
    bool start_array(std::size_t) override {
        frames.push_back({true, 0, {}});
        return true;
    }
    bool end_array() override { return End(); }
    // Returning false ends the parse. The token is added only when the library's message does not
    // already quote it.
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
        // Without the library's own prefixes: "[json.exception.parse_error.101] ", "parse error at line 1, ...: ".
        std::string_view what = e.what();
        if (const std::size_t id = what.find("] "); what.starts_with('[') && id != std::string_view::npos)
            what.remove_prefix(id + 2);
        if (const std::size_t at = what.find(": "); what.starts_with("parse error") && at != std::string_view::npos)
            what.remove_prefix(at + 2);
        const std::string where = Path();
        const bool named = token.empty() || what.find(token) != std::string_view::npos;
        error = (where.empty() ? "" : where + ": ") + std::string(what) + (named ? "" : " (at '" + token + "')");
        return false;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };
    // Counts finished entries, so index is that of the entry being read: in {"a": [1, 2, x the
    // path at x is "a[2]".
    bool Value() {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
        return true;
    }
    bool End() {
        // The closed list or object is itself a finished value of the one around it, so it is
        // counted there after its own frame is gone.
        frames.pop_back();
        return Value();
    }
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames) {
            // A key is still empty when an object breaks off before its first one; it then adds
            // nothing to the path.
            if (f.array)
                path += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty())
                path += (path.empty() ? "" : ".") + f.key;
        }
        return path;
    }
    std::vector<Frame> frames;
};

}  // namespace

std::optional<json> ContentFields::ParseObject(std::string_view text, std::string& why) {
    // With exceptions off, a failed parse gives a discarded value instead of throwing.
    json parsed = json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) {
        if (parsed.is_object()) return parsed;
        why = "not a JSON object";
        return std::nullopt;
    }
    PathTracker tracker;
    // Not strict, so text after a complete object is no error in this pass: for "{} x" the
    // tracker's error stays empty and the general reason is given.
    json::sax_parse(text, &tracker, json::input_format_t::json, false);
    why = tracker.error.empty() ? "not valid JSON" : tracker.error;
    return std::nullopt;
}

}  // namespace moo
