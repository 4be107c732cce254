#pragma once
// Reading a content object field by field: typed getters with defaults and ranges, errors that
// name the field ("tracks[1].envelope.attack"), and no silently ignored misspelt keys.

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace moo::detail {

class FieldError : public std::runtime_error {
public:
    FieldError(std::string fieldPath, const std::string& message)
        : std::runtime_error(message), field(std::move(fieldPath)) {}
    const std::string& Field() const { return field; }

private:
    std::string field;
};

class JsonFields {
public:
    static constexpr float Unbounded = std::numeric_limits<float>::max();

    /// Throws FieldError when the value is not an object.
    JsonFields(const nlohmann::json& object, std::string path);

    bool Has(std::string_view key) const;
    /// The raw value (and marks the key as read), or null when absent.
    const nlohmann::json* Find(std::string_view key);
    float Number(std::string_view key, float fallback, float min = -Unbounded, float max = Unbounded);
    float RequiredNumber(std::string_view key, float min = -Unbounded, float max = Unbounded);
    std::string String(std::string_view key, std::string fallback);
    bool Bool(std::string_view key, bool fallback);

    /// The path of a field below this object, for errors and nested readers.
    std::string PathOf(std::string_view key) const;
    std::string PathOf(std::string_view key, std::size_t index) const;
    /// Throws for the first key that no getter asked for.
    void RejectUnknown() const;

private:
    float CheckedNumber(std::string_view key, const nlohmann::json& value, float min, float max) const;

    const nlohmann::json& object;
    std::string path;
    std::vector<std::string> read;
};

}  // namespace moo::detail
