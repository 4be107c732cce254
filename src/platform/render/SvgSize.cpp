/*
 * Finds the first svg start tag in the text and reads its size from the attributes, without a full
 * XML parse. DeclaredSvgSize cuts out the tag, Attribute fetches raw values from it, and Numbers
 * or Pixels turns them into floats. Anything unusable leaves the size at 0, which the one range
 * check at the end turns into no result.
 */
#include "platform/render/SvgSize.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace moo {

namespace {

/// The value of an attribute inside a start tag, without its quotes.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The name must follow white space, so looking for "width" passes over "stroke-width" and
        // searches on.
        const bool ownName = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0;
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])) != 0) ++i;
        if (!ownName || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])) != 0) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

/// Numbers separated by spaces or commas; stops at the first thing that is none.
std::vector<float> Numbers(std::string_view text) {
    std::vector<float> out;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (p < end) {
        while (p < end && (std::isspace(static_cast<unsigned char>(*p)) != 0 || *p == ',')) ++p;
        if (p >= end) break;
        float value = 0.f;
        const auto [next, error] = std::from_chars(p, end, value);
        // Numbers read so far are kept: "0 0 24px 24" yields three, which the caller's test for
        // four then rejects.
        if (error != std::errc{}) break;
        out.push_back(value);
        p = next;
    }
    return out;
}

/// A length in plain pixels ("48" or "48px"); 0 for any other unit.
float Pixels(std::string_view text) {
    float value = 0.f;
    const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const std::string_view unit(next, static_cast<std::size_t>(text.data() + text.size() - next));
    return error == std::errc{} && (unit.empty() || unit == "px") ? value : 0.f;
}

}  // namespace

std::optional<SDL_Point> DeclaredSvgSize(std::string_view text) {
    const std::size_t open = text.find("<svg");
    const std::size_t close = open == std::string_view::npos ? open : text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(open, close - open);
    float w = 0.f;
    float h = 0.f;
    // A viewBox decides alone once present: when it is malformed, width and height are not tried.
    if (const auto box = Attribute(tag, "viewBox")) {
        if (const std::vector<float> v = Numbers(*box); v.size() == 4) {
            w = v[2];
            h = v[3];
        }
    } else if (const auto width = Attribute(tag, "width"), height = Attribute(tag, "height"); width && height) {
        w = Pixels(*width);
        h = Pixels(*height);
    }
    // Written as a negated "all in range" so that NaN, which from_chars can parse, is refused too.
    // The upper bound keeps the conversion to int within range, and the lower one rounds up to at
    // least 1; 23.2 becomes 24.
    if (!(w >= 0.5f && h >= 0.5f && w < 1e6f && h < 1e6f)) return std::nullopt;
    return SDL_Point{static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}

}  // namespace moo
