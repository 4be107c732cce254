/*
 * Looks up placements in a JSON document by dotted path. Every typed getter goes through Read,
 * which walks to the object holding the last key and passes it to a callback that does the typed
 * reading. A failure comes back as an empty result, which is what lets the fallback getters put in
 * their own value. The document is either an object or treated as holding nothing, and in the
 * second case field reports are silenced.
 */
#include "scene/ArtAnchors.h"

#include "platform/core/ContentFields.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"

#include <cmath>
#include <limits>

namespace moo {

const ArtAnchors& ArtAnchors::Get() {
    // A function-local static, so loading happens on the first call and changes to the file during
    // the run are not picked up.
    static const ArtAnchors anchors = [] {
        const auto path = Paths::Content("art/anchors.json");
        nlohmann::json parsed;
        // The last argument turns parse exceptions off: malformed text yields a discarded value,
        // which is not an object and so takes the same path as a missing file.
        if (const auto text = ReadTextFile(path)) parsed = nlohmann::json::parse(*text, nullptr, false);
        if (!parsed.is_object()) {
            Log::Error("{}: cannot be read; the cow, its weapons and the saucers use their built-in placements",
                       path.string());
            parsed = nullptr;
        }
        return ArtAnchors(std::move(parsed), "art/anchors.json");
    }();
    return anchors;
}

ArtAnchors::ArtAnchors(nlohmann::json parsed, std::string name)
    : document(std::move(parsed)), fileName(std::move(name)) {}

void ArtAnchors::Report(const std::string& path, const std::string& why) const {
    // An unreadable file was reported once as a whole.
    if (document.is_object()) Log::Warning("{}: field {} {}; using the built-in value", fileName, path, why);
}

// For "cow.parts.tail.rect" the loop steps into cow, parts and tail, then hands leaf the tail
// object with the key "rect". True means only that the key exists; its shape is judged inside
// leaf, so the getters track success themselves.
bool ArtAnchors::Read(std::string_view path, const Leaf& leaf) const {
    const nlohmann::json* node = &document;
    std::string walked;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string_view key =
            path.substr(start, dot == std::string_view::npos ? path.size() - start : dot - start);
        if (!node->is_object() || !node->contains(key)) {
            Report(std::string(path), "is missing");
            return false;
        }
        if (dot == std::string_view::npos) {
            ContentFields parent(*node, walked,
                                 [this](const std::string& at, const std::string& why) { Report(at, why); });
            leaf(parent, key);
            return true;
        }
        if (!walked.empty()) walked += '.';
        walked += key;
        node = &(*node)[std::string(key)];
        start = dot + 1;
    }
}

std::optional<ArtRect> ArtAnchors::FindRect(std::string_view path) const {
    float v[4] = {};
    bool found = false;
    Read(path, [&](ContentFields& parent, std::string_view key) { found = parent.Numbers(key, v); });
    if (!found) return std::nullopt;
    return ArtRect{v[0], v[1], v[2], v[3]};
}

std::optional<Vector2> ArtAnchors::FindPoint(std::string_view path) const {
    float v[2] = {};
    bool found = false;
    Read(path, [&](ContentFields& parent, std::string_view key) { found = parent.Numbers(key, v); });
    if (!found) return std::nullopt;
    return Vector2{v[0], v[1]};
}

std::optional<float> ArtAnchors::FindNumber(std::string_view path) const {
    std::optional<float> value;
    Read(path, [&](ContentFields& parent, std::string_view key) {
        // JSON has no way to write NaN, so it can mark "no usable number" without clashing with a
        // real value such as 0.
        const float unset = std::numeric_limits<float>::quiet_NaN();
        if (const float v = parent.Number(key, unset); !std::isnan(v)) value = v;
    });
    return value;
}

std::vector<Vector2> ArtAnchors::Points(std::string_view path) const {
    std::vector<Vector2> points;
    Read(path, [&](ContentFields& parent, std::string_view key) { points = parent.Vectors(key); });
    return points;
}

}  // namespace moo
