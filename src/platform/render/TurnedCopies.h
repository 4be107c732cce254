#pragma once
// Software back end only: one rasterisation turned about z, drawn once per angle step into a
// texture of its bounding box and then blitted. SDL's software triangle filler costs about ten
// times an unscaled blit, and spinning things come back to the same angles again and again. The
// copies belong to the store's entry of their rasterisation.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace moo {

class TurnedCopies {
public:
    /// Steps per full turn; 1.4 degrees each.
    static constexpr int angleSteps = 256;
    /// Frames a turned copy is kept unused.
    static constexpr long keepFrames = 120;

    static int AngleStep(float degrees);

    TurnedCopies();
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    /// `source` (width by height) turned by the step (counter-clockwise on screen), centred in a
    /// texture of its bounding box whose size is written to outWidth/outHeight; null on failure.
    /// `look` tells versions of the source apart (a tinted copy's colour, 0 for the plain art).
    /// `madeBytes` is what a copy made by this call holds, else 0.
    SDL_Texture* Get(SDL_Renderer* renderer, SDL_Texture* source, std::uint32_t look, int width, int height, bool flipX,
                     bool flipY, int step, long frame, int& outWidth, int& outHeight, std::size_t& madeBytes);
    /// Drops copies unused for keepFrames; the bytes they held.
    std::size_t DropStale(long frame);
    std::size_t Count() const { return turned.size(); }
    /// Bytes of the copies kept.
    std::size_t Bytes() const;

private:
    struct Turned;
    struct Key {
        int step;
        std::uint32_t look;
        bool flipX;
        bool flipY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    std::unordered_map<Key, std::unique_ptr<Turned>, KeyHash> turned;
};

}  // namespace moo
