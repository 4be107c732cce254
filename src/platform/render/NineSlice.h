#pragma once
// A nine-slice box put together at its size: corners at their border's size, edges and middle
// stretched, for the software back end to blit in one piece instead of scaling nine. A box that
// changes size every frame (a pop) would be made anew every frame, so a box is made only once it
// is asked for at the same size on two frames running.

#include "platform/render/ArtRasteriser.h"

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace moo {

class NineSlice {
public:
    /// How a box is cut: the raster of the art its parts come from, the border in that raster's
    /// texels, and the border of the box drawn, in pixels.
    struct Slices {
        int textureWidth = 0;
        int textureHeight = 0;
        int texelsX = 0;
        int texelsY = 0;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    /// Whether the cuts fit a box of this size (else the nine parts are drawn).
    static bool Fits(const Slices& slices, int width, int height);
    /// The name the box is kept under: the art's and the cuts'.
    static std::string NameOf(const std::string& artName, const Slices& slices);
    /// The box put together from the source's pixels; safe on any thread.
    static SurfacePtr Compose(SDL_Surface& source, const Slices& slices, int width, int height);

    /// Whether the box was asked for at this size on the frame before too; records the asking.
    bool Steady(const std::string& name, int width, int height, long frame);
    /// Forgets boxes not asked for on the last frame.
    void DropUnasked(long frame);

private:
    // Boxes by cuts and size, with the frame each was last asked for.
    std::unordered_map<std::string, long> asked;
};

}  // namespace moo
