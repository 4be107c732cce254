#pragma once
// XML form of a save record: the root element is the record's type name, one child element per field
// named as the field, list items as <int> elements. Numbers are written culture-free.

#include "platform/storage/SaveRecord.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace moo {

class RecordXml {
public:
    template <SaveRecord T>
    static std::string ToXml(const T& record) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child(std::string(RecordName<T>()).c_str());
        ForEachField(record, [&root](std::string_view name, const auto& value) {
            Write(root, std::string(name).c_str(), value);
        });
        return ToText(doc);
    }

    /// Reads a record from XML text. False, with the reason in error, when the text is not XML, its root
    /// element is not this record type, or a field cannot be read; a missing field keeps its value.
    template <SaveRecord T>
    static bool FromXml(std::string_view text, T& record, std::string& error) {
        pugi::xml_document doc;
        if (!Parse(text, doc, error)) return false;
        const pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != RecordName<T>()) {
            error =
                "the root element is <" + std::string(root.name()) + ">, not <" + std::string(RecordName<T>()) + ">";
            return false;
        }
        bool ok = true;
        ForEachField(record, [&](std::string_view name, auto& value) {
            if (!ok) return;
            const pugi::xml_node node = root.child(std::string(name).c_str());
            if (!node) return;
            if (!Read(node, value)) {
                error = "element <" + std::string(name) + "> cannot be read";
                ok = false;
            }
        });
        return ok;
    }

private:
    static std::string ToText(const pugi::xml_document& doc);
    static bool Parse(std::string_view text, pugi::xml_document& doc, std::string& error);

    static void Write(pugi::xml_node parent, const char* name, std::int32_t v);
    static void Write(pugi::xml_node parent, const char* name, bool v);
    static void Write(pugi::xml_node parent, const char* name, float v);
    static void Write(pugi::xml_node parent, const char* name, const std::string& v);
    static void Write(pugi::xml_node parent, const char* name, const std::vector<std::int32_t>& v);
    static void Write(pugi::xml_node parent, const char* name, const std::optional<std::vector<std::int32_t>>& v);

    static bool Read(const pugi::xml_node& node, std::int32_t& v);
    static bool Read(const pugi::xml_node& node, bool& v);
    static bool Read(const pugi::xml_node& node, float& v);
    static bool Read(const pugi::xml_node& node, std::string& v);
    static bool Read(const pugi::xml_node& node, std::vector<std::int32_t>& v);
    static bool Read(const pugi::xml_node& node, std::optional<std::vector<std::int32_t>>& v);
};

}  // namespace moo
