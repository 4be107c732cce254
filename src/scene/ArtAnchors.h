#pragma once
// Where things sit in the art: part rectangles and pivots of the cow, weapon muzzles, saucer spawn
// points and bodies, read from content/art/anchors.json by dotted paths ("cow.parts.tail.rect").
// Every field falls back on its own: a bad or missing one is logged with its path and its built-in
// value is used; an unreadable file leaves every placement at its built-in value, with one log line.

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

class ContentFields;

/// A rectangle in art units: left, top, width, height (art y grows downward).
struct ArtRect {
    float x = 0.f;
    float y = 0.f;
    float w = 1.f;
    float h = 1.f;
};

class ArtAnchors {
public:
    /// content/art/anchors.json, read once.
    static const ArtAnchors& Get();
    /// Anchors from a parsed document (null or not an object: nothing, quietly).
    ArtAnchors(nlohmann::json document, std::string fileName);

    /// The value at a path; none (logged) when it is missing or of another shape.
    std::optional<ArtRect> FindRect(std::string_view path) const;
    std::optional<Vector2> FindPoint(std::string_view path) const;
    std::optional<float> FindNumber(std::string_view path) const;
    ArtRect Rect(std::string_view path, ArtRect fallback) const { return FindRect(path).value_or(fallback); }
    Vector2 Point(std::string_view path, Vector2 fallback) const { return FindPoint(path).value_or(fallback); }
    float Number(std::string_view path, float fallback) const { return FindNumber(path).value_or(fallback); }
    /// A list of [x, y]; empty (and logged) when it is not there.
    std::vector<Vector2> Points(std::string_view path) const;

private:
    using Leaf = std::function<void(ContentFields& parent, std::string_view key)>;
    /// Walks to the object holding the path's last key and hands it to `leaf`; false, with a log line,
    /// when a step is missing.
    bool Read(std::string_view path, const Leaf& leaf) const;
    void Report(const std::string& path, const std::string& why) const;

    nlohmann::json document;
    std::string fileName;
};

}  // namespace moo
