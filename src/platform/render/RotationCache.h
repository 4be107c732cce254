#pragma once
// Software back end only: art turned about z, drawn once per angle step into a texture of its
// bounding box and then blitted. SDL's software triangle filler costs about ten times an
// unscaled blit, and spinning things come back to the same angles again and again.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace moo {

class RotationCache {
public:
    /// Steps per full turn; 1.4 degrees each.
    static constexpr int angleSteps = 256;

    static RotationCache& Instance();

    RotationCache();
    ~RotationCache();
    RotationCache(const RotationCache&) = delete;
    RotationCache& operator=(const RotationCache&) = delete;

    static int AngleStep(float degrees);
    /// The art of the given size turned by the step (counter-clockwise on screen), centred in a
    /// texture of its bounding box whose size is written to outWidth/outHeight; null on failure.
    /// It is turned from `source` (the art's texture at that size, or a tinted copy of it: `look`
    /// tells the versions apart, 0 for the plain art); a null source is the art's own texture.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& artName, SDL_Texture* source, std::uint32_t look,
                     int widthPx, int heightPx, bool flipX, bool flipY, int step, int& outWidth, int& outHeight);

    void EndFrame();
    void ForgetRenderer(SDL_Renderer* renderer);
    void Clear();
    std::size_t TextureCount() const { return turned.size(); }

private:
    struct Turned;
    struct Key {
        SDL_Renderer* renderer;
        const std::string* art;  // points at the key of the arts set, stable while it lives
        int width;
        int height;
        int step;
        std::uint32_t look;
        bool flipX;
        bool flipY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    std::unordered_map<std::string, int> arts;  // names seen, for stable key pointers
    std::unordered_map<Key, std::unique_ptr<Turned>, KeyHash> turned;
    long frame = 0;
    std::uint64_t sourceGeneration = 0;
};

}  // namespace moo
