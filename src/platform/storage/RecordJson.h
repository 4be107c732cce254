#pragma once
// JSON form of a save record: one member per field, named as the field.

#include "platform/storage/SaveRecord.h"

#include <nlohmann/json.hpp>

#include <string>

namespace moo {

class RecordJson {
public:
    template <SaveRecord T>
    static nlohmann::json ToJson(const T& record) {
        nlohmann::json doc = nlohmann::json::object();
        ForEachField(record,
                     [&doc](std::string_view name, const auto& value) { doc[std::string(name)] = Value(value); });
        return doc;
    }

    /// Reads every member into record. On a missing member or one of the wrong type, returns false and names
    /// the field in error (a record missing its members is another kind of record, or damage); record is
    /// then left partly read.
    template <SaveRecord T>
    static bool FromJson(const nlohmann::json& doc, T& record, std::string& error) {
        if (!doc.is_object()) {
            error = "the text is not a JSON object";
            return false;
        }
        bool ok = true;
        ForEachField(record, [&](std::string_view name, auto& value) {
            if (!ok) return;
            const auto it = doc.find(name);
            if (it == doc.end()) {
                error = "member \"" + std::string(name) + "\" is missing";
                ok = false;
                return;
            }
            if (!Read(*it, value)) {
                error = "member \"" + std::string(name) + "\" has the wrong type or range";
                ok = false;
            }
        });
        return ok;
    }

private:
    static nlohmann::json Value(std::int32_t v);
    static nlohmann::json Value(bool v);
    static nlohmann::json Value(float v);
    static nlohmann::json Value(const std::string& v);
    static nlohmann::json Value(const std::vector<std::int32_t>& v);
    static nlohmann::json Value(const std::optional<std::vector<std::int32_t>>& v);

    static bool Read(const nlohmann::json& j, std::int32_t& v);
    static bool Read(const nlohmann::json& j, bool& v);
    static bool Read(const nlohmann::json& j, float& v);
    static bool Read(const nlohmann::json& j, std::string& v);
    static bool Read(const nlohmann::json& j, std::vector<std::int32_t>& v);
    static bool Read(const nlohmann::json& j, std::optional<std::vector<std::int32_t>>& v);
};

}  // namespace moo
