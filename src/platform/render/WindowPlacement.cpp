/*
 * Computes client rectangles for a window that must fit a display together with its frame, and
 * asks SDL for the measurements this needs. Fit and Within are plain arithmetic on the usable area
 * less the frame, while the SDL queries turn a failure into false, a zero frame or a shorter list.
 */
#include "platform/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace moo {

SDL_Rect WindowPlacement::Fit(const SDL_Rect& usable, const Frame& frame, float aspect) {
    const int roomW = std::max(1, usable.w - frame.left - frame.right);
    const int roomH = std::max(1, usable.h - frame.top - frame.bottom);
    const float shape = aspect > 0.f ? aspect : 1.f;
    // The full width is tried first, and the height rules when that comes out too tall. In 1366 by
    // 768 with a 30 point title bar and aspect 0.5625, the height becomes 738 and the width 415,
    // placed at (475, 30).
    int w = roomW;
    int h = static_cast<int>(std::floor(static_cast<float>(w) / shape));
    if (h > roomH) {
        h = roomH;
        w = std::max(1, static_cast<int>(std::floor(static_cast<float>(h) * shape)));
    }
    h = std::max(1, h);
    // Centred with its frame: the frame's outer box sits in the middle of the usable area.
    const int outerW = w + frame.left + frame.right;
    const int outerH = h + frame.top + frame.bottom;
    return SDL_Rect{usable.x + (usable.w - outerW) / 2 + frame.left, usable.y + (usable.h - outerH) / 2 + frame.top, w,
                    h};
}

SDL_Rect WindowPlacement::Within(const SDL_Rect& usable, const Frame& frame, const SDL_Rect& client) {
    const int left = usable.x + frame.left;
    const int top = usable.y + frame.top;
    const int w = std::clamp(client.w, 1, std::max(1, usable.w - frame.left - frame.right));
    const int h = std::clamp(client.h, 1, std::max(1, usable.h - frame.top - frame.bottom));
    // The size is settled first because the furthest position depends on it. The inner max keeps
    // the clamp's bounds in order when the frame leaves no room; the left and top edges then win.
    const int x = std::clamp(client.x, left, std::max(left, usable.x + usable.w - frame.right - w));
    const int y = std::clamp(client.y, top, std::max(top, usable.y + usable.h - frame.bottom - h));
    return SDL_Rect{x, y, w, h};
}

WindowPlacement::Frame WindowPlacement::CurrentFrameOf(SDL_Window* window) {
    Frame f;
    // A fresh Frame is returned on failure, so nothing partly written gets out.
    if (SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0) return Frame{};
    return f;
}

bool WindowPlacement::UsableArea(SDL_Window* window, SDL_Rect& area) {
    // SDL gives a negative index on failure, which becomes the first display.
    const int display = window != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    return SDL_GetDisplayUsableBounds(display, &area) == 0 && area.w > 0 && area.h > 0;
}

bool WindowPlacement::FitsADisplay(const SDL_Rect& client, const std::vector<SDL_Rect>& displays) {
    if (client.w <= 0 || client.h <= 0) return false;
    return std::any_of(displays.begin(), displays.end(), [&client](const SDL_Rect& d) {
        // Touching an edge counts as inside, but a window spanning two displays fits neither.
        return client.x >= d.x && client.y >= d.y && client.x + client.w <= d.x + d.w &&
               client.y + client.h <= d.y + d.h;
    });
}

std::vector<SDL_Rect> WindowPlacement::Displays() {
    std::vector<SDL_Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        // A display whose bounds cannot be read is left out, so positions in the list need not
        // match SDL's display indices.
        if (SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back(bounds);
    }
    return displays;
}

}  // namespace moo
