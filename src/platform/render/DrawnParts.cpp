#include "platform/render/DrawnParts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace moo {

void DrawnParts::Start(std::uint64_t seed, SDL_Rect output) {
    parts.clear();
    whole = output;
    parts.push_back({seed, output, true});
}

std::uint64_t DrawnParts::Mix(const void* bytes, std::size_t count, std::uint64_t look) {
    // Eight bytes at a time: a frame mixes a hundred bytes for each of a thousand quads or more.
    const auto* b = static_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, b + i, 8);
        look = (look ^ word) * 1099511628211ull;
        look ^= look >> 29;
    }
    for (; i < count; ++i) look = (look ^ b[i]) * 1099511628211ull;
    return look;
}

SDL_Rect DrawnParts::BoxAround(const SDL_FPoint* points, std::size_t count) {
    if (count == 0) return {0, 0, 0, 0};
    float left = points[0].x;
    float right = points[0].x;
    float upper = points[0].y;
    float lower = points[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        upper = std::min(upper, points[i].y);
        lower = std::max(lower, points[i].y);
    }
    // A pixel around, for the rounding of the blitters and SDL's fill rules.
    const auto x0 = static_cast<int>(std::floor(left)) - 1;
    const auto y0 = static_cast<int>(std::floor(upper)) - 1;
    const auto x1 = static_cast<int>(std::ceil(right)) + 1;
    const auto y1 = static_cast<int>(std::ceil(lower)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawnParts::Add(std::uint64_t look, const SDL_FPoint* points, std::size_t count) {
    if (keeping) parts.push_back({look, BoxAround(points, count), false});
}

void DrawnParts::Add(std::uint64_t look, const SDL_Rect& box) {
    if (keeping) parts.push_back({look, box, true});
}

namespace {

long AreaOf(const SDL_Rect& b) { return static_cast<long>(b.w) * b.h; }

/// Adds a box to a few, joining it with those it touches or nearly touches; past `most`, the two
/// boxes whose joining adds the fewest pixels become one (a twinkle far from the cow is not drawn
/// again with everything between them).
void Join(std::vector<SDL_Rect>& boxes, SDL_Rect box, std::size_t most, int near) {
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            const SDL_Rect grown{it->x - near, it->y - near, it->w + 2 * near, it->h + 2 * near};
            if (!SDL_HasIntersection(&grown, &box)) continue;
            SDL_UnionRect(&box, &*it, &box);
            boxes.erase(it);
            joined = true;
            break;
        }
    }
    boxes.push_back(box);
    if (boxes.size() <= most) return;
    std::size_t first = 0;
    std::size_t second = 1;
    long fewest = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            SDL_Rect both{};
            SDL_UnionRect(&boxes[i], &boxes[j], &both);
            const long added = AreaOf(both) - AreaOf(boxes[i]) - AreaOf(boxes[j]);
            if (fewest >= 0 && added >= fewest) continue;
            fewest = added;
            first = i;
            second = j;
        }
    SDL_Rect both{};
    SDL_UnionRect(&boxes[first], &boxes[second], &both);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(second));
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(first));
    Join(boxes, both, most, near);
}

}  // namespace

std::vector<SDL_Rect> DrawnParts::Changed(const DrawnParts& was, const DrawnParts& now) {
    if (was.parts.empty() || now.parts.empty() || was.parts[0].look != now.parts[0].look ||
        !SDL_RectEquals(&was.whole, &now.whole))
        return {now.whole};
    std::vector<SDL_Rect> boxes;
    // Past half the output, boxes would save little: the whole of it, without looking further
    // (a frame of play, where everything moves).
    const long half = AreaOf(now.whole) / 2;
    auto take = [&boxes, &now, half](const SDL_Rect& box) {
        SDL_Rect inside{0, 0, 0, 0};
        if (box.w <= 0 || box.h <= 0 || !SDL_IntersectRect(&box, &now.whole, &inside)) return true;
        Join(boxes, inside, maxBoxes, joinDistance);
        return Area(boxes) <= half;
    };
    const std::size_t wasCount = was.parts.size();
    const std::size_t nowCount = now.parts.size();
    auto same = [&was, &now](std::size_t i, std::size_t j) {
        return was.parts[i].look == now.parts[j].look && SDL_RectEquals(&was.parts[i].box, &now.parts[j].box);
    };
    std::size_t i = 1;
    std::size_t j = 1;
    while (i < wasCount || j < nowCount) {
        if (i < wasCount && j < nowCount && same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        // A part left out or put in (a twinkle going out or coming on) moves those after it along:
        // the nearest match within a few parts lines the two frames up again.
        // Past the end of either, the rest of the other is left out or put in.
        std::size_t dropped = j >= nowCount ? wasCount - i : 0;
        std::size_t added = i >= wasCount ? nowCount - j : 0;
        for (std::size_t d = 1; d <= realignDistance && dropped == 0 && added == 0; ++d) {
            if (j < nowCount && i + d < wasCount && same(i + d, j))
                dropped = d;
            else if (i < wasCount && j + d < nowCount && same(i, j + d))
                added = d;
        }
        if (dropped == 0 && added == 0) {
            // One part for another: a clip for a clip, a draw for a draw.
            if (was.parts[i].scoping != now.parts[j].scoping) return {now.whole};
            if (!take(was.parts[i++].box) || !take(now.parts[j++].box)) return {now.whole};
            continue;
        }
        // A clip left out or put in changes what every draw after it may touch.
        for (; dropped > 0; --dropped, ++i) {
            if (was.parts[i].scoping || !take(was.parts[i].box)) return {now.whole};
        }
        for (; added > 0; --added, ++j) {
            if (now.parts[j].scoping || !take(now.parts[j].box)) return {now.whole};
        }
    }
    return boxes;
}

long DrawnParts::Area(const std::vector<SDL_Rect>& boxes) {
    long area = 0;
    for (const SDL_Rect& b : boxes) area += AreaOf(b);
    return area;
}

}  // namespace moo
