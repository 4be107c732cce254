/*
 * Turns field values into child elements and back, and wraps the pugixml calls that load and print
 * a document. The overloads build on each other: an optional list goes through the plain list, and
 * a list through the integer form for each item. Numbers are read by one strict parser. A read
 * that returns false leaves its target unchanged.
 */
#include "platform/storage/RecordXml.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace moo {
namespace {

// Writer and reader share this name; changing it makes lists in files already saved unreadable.
constexpr const char* ItemName = "int";

// The result is a view into the same text, empty when there is only white space. For "  12\n"
// first is 2 and last is 3, which gives the two characters "12".
std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

template <class N>
bool ParseNumber(std::string_view text, N& out) {
    text = Trimmed(text);
    if (text.empty()) return false;
    N value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12a" stops early and is refused, and 3000000000 is out of
    // range for a 32-bit integer. std::from_chars skips no leading blanks, hence the trimming
    // above, and takes no plus sign.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

std::string RecordXml::ToText(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool RecordXml::Parse(std::string_view text, pugi::xml_document& doc, std::string& error) {
    // load_buffer works on its own copy, so doc stays valid after text is gone.
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        error = fmt::format("not XML ({} at offset {})", result.description(), result.offset);
        return false;
    }
    if (!doc.document_element()) {
        error = "no root element";
        return false;
    }
    return true;
}

void RecordXml::Write(pugi::xml_node parent, const char* name, std::int32_t v) {
    parent.append_child(name).text().set(std::to_string(v).c_str());
}

void RecordXml::Write(pugi::xml_node parent, const char* name, bool v) {
    parent.append_child(name).text().set(v ? "true" : "false");
}

void RecordXml::Write(pugi::xml_node parent, const char* name, float v) {
    // Shortest text that reads back as the same float, always with a full stop.
    parent.append_child(name).text().set(fmt::format("{}", v).c_str());
}

void RecordXml::Write(pugi::xml_node parent, const char* name, const std::string& v) {
    parent.append_child(name).text().set(v.c_str());
}

void RecordXml::Write(pugi::xml_node parent, const char* name, const std::vector<std::int32_t>& v) {
    pugi::xml_node list = parent.append_child(name);
    // An empty list still leaves its element, without children, and reads back as an empty list.
    for (const std::int32_t item : v) Write(list, ItemName, item);
}

void RecordXml::Write(pugi::xml_node parent, const char* name, const std::optional<std::vector<std::int32_t>>& v) {
    // An absent list is an absent element.
    if (v) Write(parent, name, *v);
}

bool RecordXml::Read(const pugi::xml_node& node, std::int32_t& v) { return ParseNumber(node.text().get(), v); }

// Case matters, so "True" is refused; "1" and "0" are accepted although Write produces only the
// words.
bool RecordXml::Read(const pugi::xml_node& node, bool& v) {
    const std::string_view text = Trimmed(node.text().get());
    if (text == "true" || text == "1") {
        v = true;
        return true;
    }
    if (text == "false" || text == "0") {
        v = false;
        return true;
    }
    return false;
}

bool RecordXml::Read(const pugi::xml_node& node, float& v) {
    float value = 0.f;
    // std::from_chars also accepts "inf" and "nan", so parsing alone would let them through.
    if (!ParseNumber(node.text().get(), value) || !std::isfinite(value)) return false;
    v = value;
    return true;
}

// Nothing is refused or trimmed here; an element without text gives an empty string.
bool RecordXml::Read(const pugi::xml_node& node, std::string& v) {
    v = node.text().get();
    return true;
}

bool RecordXml::Read(const pugi::xml_node& node, std::vector<std::int32_t>& v) {
    std::vector<std::int32_t> values;
    for (const pugi::xml_node item : node.children()) {
        // Text between the items is skipped, but an element with another name makes the whole list
        // fail.
        if (item.type() != pugi::node_element) continue;
        if (std::string_view(item.name()) != ItemName) return false;
        std::int32_t value = 0;
        if (!Read(item, value)) return false;
        values.push_back(value);
    }
    v = std::move(values);
    return true;
}

// FromXml calls this only for an element that is present, so v always ends up holding a list on
// success, perhaps an empty one.
bool RecordXml::Read(const pugi::xml_node& node, std::optional<std::vector<std::int32_t>>& v) {
    std::vector<std::int32_t> values;
    if (!Read(node, values)) return false;
    v = std::move(values);
    return true;
}

}  // namespace moo
