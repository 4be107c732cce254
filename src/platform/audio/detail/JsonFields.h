#pragma once
// The content reader for sound recipes: any bad field refuses the whole recipe (FieldError names
// the field, "tracks[1].envelope.attack"), and so does a key no getter asked for.

#include "platform/core/ContentFields.h"

#include <stdexcept>
#include <string>

namespace moo::detail {

class FieldError : public std::runtime_error {
public:
    FieldError(std::string fieldPath, const std::string& message)
        : std::runtime_error(message), field(std::move(fieldPath)) {}
    const std::string& Field() const { return field; }

private:
    std::string field;
};

class JsonFields : public ContentFields {
public:
    /// Throws FieldError when the value is not an object.
    JsonFields(const nlohmann::json& object, std::string path);

    float RequiredNumber(std::string_view key, float min = -Unbounded, float max = Unbounded);
    /// Throws for the first key that no getter asked for.
    void RejectUnknown() const;
};

}  // namespace moo::detail
