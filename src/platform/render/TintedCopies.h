#pragma once
// Software back end: copies of one rasterisation tinted by colours that hold from frame to frame.
// SDL's colour-modulated blitter costs several times a plain blend, so a colour asked for on two
// frames running is drawn from a copy that holds it; a colour that changes every frame (a fade)
// keeps SDL's modulation. The copies belong to the store's entry of their rasterisation.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace moo {

class TintedCopies {
public:
    /// The key of a tint: alpha, red, green, blue from the top byte down.
    static std::uint32_t Key(SDL_Color color);
    /// Frames a tinted copy is kept unused.
    static constexpr long keepFrames = 90;

    TintedCopies() = default;
    ~TintedCopies();
    TintedCopies(const TintedCopies&) = delete;
    TintedCopies& operator=(const TintedCopies&) = delete;

    /// The copy of `source` (a readable texture of width by height) in `color`, once the colour
    /// has been asked for on the frame before; null until then. A copy is made only when `room`
    /// (the frame's share of making pixels is not spent); `made` tells whether this call made one.
    SDL_Texture* Ask(SDL_Renderer* renderer, SDL_Texture* source, int width, int height, SDL_Color color, long frame,
                     bool room, bool& made);
    /// Drops copies unused for keepFrames and the colours seen once that went stale; the copies dropped.
    std::size_t DropStale(long frame);
    /// Copies kept.
    std::size_t Count() const;

private:
    /// A copy tinted by one colour, or (without a texture yet) a colour seen once.
    struct Tint {
        std::uint32_t color = 0;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    std::vector<Tint> tints;
};

}  // namespace moo
