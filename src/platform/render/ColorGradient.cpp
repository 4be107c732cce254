/*
 * Sorts colour keys once on construction, then finds the pair around a time by a linear scan.
 */
#include "platform/render/ColorGradient.h"

#include <algorithm>

namespace moo {

ColorGradient::ColorGradient(std::vector<ColorKey> list) : keys(std::move(list)) {
    // Stable, so keys at one time keep their given order and make a hard step: the first colour
    // ends the blend before it, the last starts the one after.
    std::stable_sort(keys.begin(), keys.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float k = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
            return Color::Lerp(keys[i - 1].color, keys[i].color, k);
        }
    }
    return keys.back().color;
}

}  // namespace moo
