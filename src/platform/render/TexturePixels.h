#pragma once
// The game's textures, made so that the software back end can read them. In software the game
// blits art itself (SoftwareBlitter), several times faster than SDL's per-pixel blitters: its
// textures are streaming ones, whose pixels SDL's software renderer keeps in one place for the
// texture's life, and their place is kept here. With a GPU they are ordinary textures and none is
// readable. A readable texture must go through Destroy, so that its entry goes with it.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace moo {

/// Where a row of pixels has colour: every pixel before `begin` and from `end` on is fully
/// transparent, and a blend leaves them out.
struct RowSpan {
    int begin = 0;
    int end = 0;
};

/// ARGB8888 pixels in memory, rows `pitch` pixels apart.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    /// One per row; null where they are not known.
    const RowSpan* spans = nullptr;
};

class TexturePixels {
public:
    /// Writes a new texture's pixels: rows `pitch` pixels apart, every pixel to be written.
    using Writer = std::function<void(std::uint32_t* pixels, int pitch)>;

    /// A blended texture with a copy of the surface's pixels (ARGB8888); null when SDL cannot make one.
    static SDL_Texture* Create(SDL_Renderer* renderer, const SDL_Surface& surface);
    /// A blended ARGB8888 texture of this size whose pixels `write` fills; null when SDL cannot make one.
    static SDL_Texture* Create(SDL_Renderer* renderer, int width, int height, const Writer& write);
    /// The pixels of a texture made here for a software renderer, with their rows' spans; null for
    /// any other texture.
    static const PixelView* Find(const SDL_Texture* texture);
    /// A number no other texture made here has had in this process (a texture made later at the same
    /// address has another); 0 for a texture not made here.
    static std::uint64_t Serial(const SDL_Texture* texture);
    /// Destroys a texture, made here or not.
    static void Destroy(SDL_Texture* texture);
    /// Forgets the textures of a renderer about to go, which destroys whatever is left of them;
    /// how many were left.
    static std::size_t ForgetRenderer(SDL_Renderer* renderer);
    /// The span of each of the view's rows.
    static std::vector<RowSpan> SpansOf(const PixelView& view);
    /// Readable textures alive, for tests.
    static std::size_t ReadableCount();
};

}  // namespace moo
