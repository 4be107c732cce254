#pragma once
// ARGB8888 rectangles drawn into a surface as SDL's software renderer draws them (straight alpha:
// the colour blends by the source's alpha, the alpha is "over"), four pixels at a time, eight
// where the processor has AVX2. The software back end spends most of a frame blitting art at its
// own size, and SDL's per-pixel blitters take several times as long for it. Scaled art (a pop, a
// size still being rasterised) is filtered as SDL's linear scaling filters it, a row at a time,
// then drawn the same way: SDL scales into a new surface and blits that, for every quad. Turned
// copies of art are sampled row by row from its upright raster the same way (eight texels gathered
// at a time with AVX2).

#include "platform/render/TexturePixels.h"

#include <SDL.h>

#include <cstdint>

namespace moo {

class SoftwareBlitter {
public:
    /// How the source's pixels meet the target's: replace them, or blend over them.
    enum class EMode { Copy, Blend };

    /// Draws the `source` part of `from` with its top left at `at` in `target`, cut to `clip` (in
    /// the target's pixels) and to both images. Every source pixel is first modulated by `color`
    /// (channel times channel over 255); white leaves it as it is.
    static void Draw(const PixelView& from, SDL_Rect source, SDL_Surface& target, SDL_Point at, SDL_Rect clip,
                     SDL_Color color, EMode mode);
    /// The `source` part of `from` stretched over `to` (bilinear, sampled at each target pixel's
    /// centre, never outside `source`), then drawn as Draw draws; cut to `clip` and the target.
    /// False, drawing nothing, when `source` is not inside `from` (SDL then draws it).
    static bool DrawScaled(const PixelView& from, SDL_Rect source, SDL_Surface& target, SDL_Rect to, SDL_Rect clip,
                           SDL_Color color, EMode mode);
    /// The `source` part of `from` on the parallelogram `corners` (where the source's top left, top
    /// right, bottom right and bottom left go, in the target's pixels): a turned quad. Each target
    /// pixel whose centre falls inside takes the source texel under that centre, as SDL's triangle
    /// filler samples, then is drawn as Draw draws; cut to `clip` and the target.
    static void DrawTurned(const PixelView& from, SDL_Rect source, SDL_Surface& target, const SDL_FPoint (&corners)[4],
                           SDL_Rect clip, SDL_Color color, EMode mode);
    /// Every pixel of `from` modulated by `color` into `to`, rows `toPitch` pixels apart, as a
    /// modulated copy makes them.
    static void Tint(const PixelView& from, std::uint32_t* to, int toPitch, SDL_Color color);

    /// One pixel of each: the reference the four-at-a-time paths are held to.
    static std::uint32_t Modulate(std::uint32_t pixel, SDL_Color color);
    static std::uint32_t BlendOver(std::uint32_t source, std::uint32_t target);
};

}  // namespace moo
