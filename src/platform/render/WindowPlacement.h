#pragma once
// Where the game's window opens: the largest client area of the game's shape that fits the
// display's usable area (panels and docks left out) together with the window's own frame, centred
// in that area. A 540x960 window does not fit a 1366x768 laptop screen. A window resized past that
// area is brought back inside it, as a window manager that cuts a resize short would.

#include <SDL.h>

namespace moo {

class WindowPlacement {
public:
    /// The frame the window manager puts around the client area, in screen points.
    struct Frame {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };

    /// The client area (position and size, screen points) for a picture of `aspect` (width over
    /// height) inside `usable`; at least 1x1.
    static SDL_Rect Fit(const SDL_Rect& usable, const Frame& frame, float aspect);
    /// The client area moved and shrunk as little as it takes for the window, frame and all, to lie
    /// in `usable`; the client area itself when it does; at least 1x1.
    static SDL_Rect Within(const SDL_Rect& usable, const Frame& frame, const SDL_Rect& client);
    /// The frame around the window as the window manager last said, without waiting; zeros when
    /// it has not said.
    static Frame CurrentFrameOf(SDL_Window* window);
    /// The usable area of the display the window is on (the first display before it exists);
    /// false when the video driver cannot tell.
    static bool UsableArea(SDL_Window* window, SDL_Rect& area);
};

}  // namespace moo
