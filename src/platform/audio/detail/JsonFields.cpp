#include "platform/audio/detail/JsonFields.h"

#include <fmt/format.h>
#include <algorithm>

namespace moo::detail {

JsonFields::JsonFields(const nlohmann::json& value, std::string fieldPath) : object(value), path(std::move(fieldPath)) {
    if (!object.is_object()) throw FieldError(path.empty() ? "(top)" : path, "expected an object");
}

bool JsonFields::Has(std::string_view key) const { return object.contains(key); }

const nlohmann::json* JsonFields::Find(std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end()) return nullptr;
    read.emplace_back(key);
    return &*it;
}

float JsonFields::CheckedNumber(std::string_view key, const nlohmann::json& value, float min, float max) const {
    if (!value.is_number()) throw FieldError(PathOf(key), "expected a number");
    const auto number = value.get<float>();
    if (number < min || number > max)
        throw FieldError(PathOf(key), fmt::format("{} is outside [{}, {}]", number, min, max));
    return number;
}

float JsonFields::Number(std::string_view key, float fallback, float min, float max) {
    const nlohmann::json* value = Find(key);
    return value ? CheckedNumber(key, *value, min, max) : fallback;
}

float JsonFields::RequiredNumber(std::string_view key, float min, float max) {
    const nlohmann::json* value = Find(key);
    if (!value) throw FieldError(PathOf(key), "is missing");
    return CheckedNumber(key, *value, min, max);
}

std::string JsonFields::String(std::string_view key, std::string fallback) {
    const nlohmann::json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_string()) throw FieldError(PathOf(key), "expected a text");
    return value->get<std::string>();
}

bool JsonFields::Bool(std::string_view key, bool fallback) {
    const nlohmann::json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) throw FieldError(PathOf(key), "expected true or false");
    return value->get<bool>();
}

std::string JsonFields::PathOf(std::string_view key) const {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

std::string JsonFields::PathOf(std::string_view key, std::size_t index) const {
    return fmt::format("{}[{}]", PathOf(key), index);
}

void JsonFields::RejectUnknown() const {
    for (const auto& [key, value] : object.items())
        if (std::find(read.begin(), read.end(), key) == read.end())
            throw FieldError(PathOf(key), "is not a known field");
}

}  // namespace moo::detail
