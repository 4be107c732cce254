#pragma once
// The rich-text markup of labels: <b>...</b>, <color=#rrggbb> or <color=#rrggbbaa> ... </color>
// and <sprite=N> (an inline icon; spaces inside the tag are allowed, "<sprite = 0>"). Tags nest;
// anything else between angle brackets is shown as written.

#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

struct RichRun {
    std::string text;  // empty for an icon
    int sprite = -1;   // icon index, or -1 for text
    bool bold = false;
    std::optional<Color> color;  // unset: the label's own colour

    bool IsSprite() const { return sprite >= 0; }
    bool operator==(const RichRun&) const = default;
};

class RichText {
public:
    /// Runs of equally styled text and icons, in order; adjacent runs of one style are merged.
    static std::vector<RichRun> Parse(std::string_view source);
    /// The whole text as one plain run (labels with rich text off).
    static std::vector<RichRun> Plain(std::string_view source);
};

}  // namespace moo
