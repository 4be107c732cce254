#pragma once
// Art reworked by a material's dissolve and rim colour, made on the CPU from a rasterisation's
// pixels and uploaded as streaming textures, so that the window and the headless back end show the
// same pixels. For its rasterisation it keeps a noise mask (equalised so that a dissolve power of 0
// eats about half of the art) and a distance-to-outline map; per look (quantised power, colours) a
// texture while it is in use. The looks belong to the store's entry of their rasterisation.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace moo {

class Material;

class EffectLooks {
public:
    /// Whether the material changes the art at all (else draw the plain texture).
    static bool Affects(const Material& material);
    /// Steps of the dissolve power between fully visible and gone.
    static constexpr int dissolveSteps = 48;
    /// The dissolve power as a step: 0 fully visible, dissolveSteps gone.
    static int DissolveStep(float power);
    /// Frames a look is kept unused.
    static constexpr long keepFrames = 90;

    EffectLooks();
    ~EffectLooks();
    EffectLooks(const EffectLooks&) = delete;
    EffectLooks& operator=(const EffectLooks&) = delete;

    /// The kept look of the material (null when making it failed); `found` is false when there is none.
    SDL_Texture* Find(const Material& material, long frame, bool& found);
    /// Makes the material's look from the art's pixels (ARGB8888); null when SDL cannot make the
    /// texture. `madeBytes` is what it made holds (the masks too, the first time).
    SDL_Texture* Make(SDL_Renderer* renderer, const SDL_Surface& surface, const Material& material, long frame,
                      std::size_t& madeBytes);
    /// Drops looks unused for keepFrames, and the masks once no look is left; the bytes they held.
    std::size_t DropStale(long frame);
    std::size_t Count() const { return looks.size(); }
    /// Bytes of the looks and masks kept.
    std::size_t Bytes() const;

private:
    struct Masks;
    struct Look;
    struct Key {
        int step;
        std::uint32_t dissolveColor;
        std::uint32_t rimColor;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    static Key KeyOf(const Material& material);
    const Masks& MasksOf(const SDL_Surface& surface);
    std::size_t Pixels() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

    int width = 0;
    int height = 0;
    std::unique_ptr<Masks> maskMaps;
    std::unordered_map<Key, std::unique_ptr<Look>, KeyHash> looks;
};

}  // namespace moo
