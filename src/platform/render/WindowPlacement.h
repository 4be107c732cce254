#pragma once
// Where the game's window opens: the largest client area of the game's shape that fits the
// display's usable area (panels and docks left out) together with the window's own frame, centred
// in that area. A 540x960 window does not fit a 1366x768 laptop screen. A window resized past that
// area is brought back inside it, as a window manager that cuts a resize short would. A window the
// player placed is opened there again, unless that place lies on no display connected now.

#include <SDL.h>

#include <vector>

namespace moo {

class WindowPlacement {
public:
    /// Stored settings of the window kept across runs: 1 for desktop fullscreen, and the windowed
    /// client area (screen points). The app applies a change of the fullscreen setting at the next frame.
    static constexpr const char* FullscreenKey = "WindowFullscreen";
    static constexpr const char* XKey = "WindowX";
    static constexpr const char* YKey = "WindowY";
    static constexpr const char* WidthKey = "WindowWidth";
    static constexpr const char* HeightKey = "WindowHeight";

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
    /// Whether the client area lies wholly on one of the displays (their bounds, screen points).
    static bool FitsADisplay(const SDL_Rect& client, const std::vector<SDL_Rect>& displays);
    /// The bounds of every display connected now.
    static std::vector<SDL_Rect> Displays();
};

}  // namespace moo
