#pragma once
// Art reworked by a material's dissolve and rim colour, made on the CPU from the cached
// rasterisation and uploaded as streaming textures, so that the window and the headless back
// end show the same pixels. Per art and size it keeps a noise mask (equalised so that a
// dissolve power of 0 eats about half of the art) and a distance-to-outline map; per look
// (size, quantised power, colours) it keeps a texture while it is in use.

#include "platform/core/Math.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace moo {

class Material;

class EffectCache {
public:
    static EffectCache& Instance();

    EffectCache();
    ~EffectCache();
    EffectCache(const EffectCache&) = delete;
    EffectCache& operator=(const EffectCache&) = delete;

    /// Whether the material changes the art at all (else draw the plain cached texture).
    static bool Affects(const Material& material);
    /// Steps of the dissolve power between fully visible and gone.
    static constexpr int dissolveSteps = 48;
    /// The dissolve power as a step: 0 fully visible, dissolveSteps gone.
    static int DissolveStep(float power);

    /// The art with the material's effects; null when the dissolve has eaten all of it.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& artName, int widthPx, int heightPx,
                     const Material& material);

    /// Drops looks not used for a while; the render system calls it once per frame.
    void EndFrame();
    void ForgetRenderer(SDL_Renderer* renderer);
    void Clear();
    std::size_t TextureCount() const;

private:
    struct Masks;
    struct Look;
    struct LookKey {
        SDL_Renderer* renderer;
        int width;
        int height;
        int step;
        std::uint32_t dissolveColor;
        std::uint32_t rimColor;
        bool operator==(const LookKey&) const = default;
    };
    struct LookKeyHash {
        std::size_t operator()(const LookKey& k) const;
    };
    struct ArtEffects;

    Masks& MasksFor(ArtEffects& art, const std::string& artName, int w, int h);

    std::unordered_map<std::string, std::unique_ptr<ArtEffects>> arts;
    long frame = 0;
    std::uint64_t sourceGeneration = 0;
};

}  // namespace moo
