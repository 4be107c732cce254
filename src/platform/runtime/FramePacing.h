#pragma once
// How many frames a second a window runs: the display's refresh rate, held to the game's target
// (without vsync) and to a frame-rate cap. While the picture rests, where what changes is small (a
// cow breathing, a star twinkling) and the player has done nothing for a moment, it runs at
// restingRate, which those idle animations show as smoothly. Any event ends the wait for a frame
// (Application), so a tap on a resting screen is answered at once, and runs full frames again.

namespace moo {

struct FramePacing {
    static constexpr int restingRate = 30;
    /// The most of the output a frame may have changed for the picture to come to rest, and to stay
    /// at rest: what changes a share of it at the full rate changes up to twice that at the resting
    /// one, so a picture that came to rest does not go back and forth.
    static constexpr float comeToRestShare = 1.f / 8.f;
    static constexpr float stayAtRestShare = 1.f / 4.f;
    /// How long after the player's last event the window keeps its full rate.
    static constexpr double quietSeconds = 1.0;

    int refreshRate = 60;
    bool vsync = false;
    /// The game's target rate; 0 or less: none.
    int target = 0;
    /// The frame-rate cap; 0 or less: none.
    int cap = 0;
    /// The share of the output the last frame drew again (0: kept as it was, 1: drawn whole).
    float changedShare = 1.f;
    double secondsSinceEvent = 0.0;
    /// Whether the frame before was paced as resting.
    bool wasResting = false;

    bool Resting() const;
    int FramesPerSecond() const;
};

}  // namespace moo
