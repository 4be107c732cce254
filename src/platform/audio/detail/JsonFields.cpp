/*
 * Reads recipe JSON by handing the shared content reader a reporter that throws, so the first bad
 * field ends the parse.
 */
#include "platform/audio/detail/JsonFields.h"

namespace moo::detail {
namespace {

void Refuse(const std::string& path, const std::string& why) { throw FieldError(path, why); }

}  // namespace

JsonFields::JsonFields(const nlohmann::json& value, std::string fieldPath)
    : ContentFields(value, std::move(fieldPath), &Refuse) {
    if (!IsObject()) Report("expected an object");
}

float JsonFields::RequiredNumber(std::string_view key, float min, float max) {
    const nlohmann::json* value = Find(key);
    // Refuse always throws, so the dereference below never sees a null value.
    if (!value) Refuse(PathOf(key), "is missing");
    return CheckedNumber(key, *value, 0.f, min, max);
}

void JsonFields::RejectUnknown() const { ReportUnknown(); }

}  // namespace moo::detail
