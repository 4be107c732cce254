/*
 * Turns one rasterisation about its centre and keeps each result by angle step, look and flips, so
 * an angle that comes back costs a lookup. Get works out the turned corners and their bounding
 * box, then fills a texture from the source's readable pixels, or through an SDL render target
 * when there are none. The key holds no size, so one object serves one source at one size. Get
 * stamps entries with the caller's frame number, and DropStale must be given the same count.
 */
#include "platform/render/TurnedCopies.h"

#include "platform/render/SoftwareBlitter.h"
#include "platform/render/TexturePixels.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace moo {

// Owns its texture and cannot be copied, so the texture is destroyed once, when its map entry
// goes.
struct TurnedCopies::Turned {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    long lastUsed = 0;
    Turned() = default;
    Turned(const Turned&) = delete;
    Turned& operator=(const Turned&) = delete;
    ~Turned() {
        if (texture != nullptr) TexturePixels::Destroy(texture);
    }
    // Four bytes a pixel; an entry whose texture could not be made counts as 0.
    std::size_t Bytes() const {
        return texture != nullptr ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u : 0u;
    }
};

// Multiplies before each xor, so the order of the fields matters: step 1 with look 0 hashes apart
// from step 0 with look 1.
std::size_t TurnedCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = 14695981039346656037ull;
    for (std::uint64_t v : {static_cast<std::uint64_t>(k.step), static_cast<std::uint64_t>(k.look),
                            static_cast<std::uint64_t>(k.flipX), static_cast<std::uint64_t>(k.flipY)})
        h = h * 1099511628211ull ^ v;
    return h;
}

// Defined here, where Turned is complete, because the map's unique_ptr has to be able to delete
// it.
TurnedCopies::TurnedCopies() = default;
TurnedCopies::~TurnedCopies() = default;

int TurnedCopies::AngleStep(float degrees) {
    const float turns = degrees / 360.f;
    // Taking off the floor brings negative angles into one turn: -90 degrees gives 0.75 and step
    // 192. Rounding can still reach 256, as 359.5 degrees does, and the remainder wraps that to 0.
    const int step = static_cast<int>(std::lround((turns - std::floor(turns)) * static_cast<float>(angleSteps)));
    return step % angleSteps;
}

SDL_Texture* TurnedCopies::Get(SDL_Renderer* renderer, SDL_Texture* source, std::uint32_t look, int width, int height,
                               bool flipX, bool flipY, int step, long frame, int& outWidth, int& outHeight,
                               std::size_t& madeBytes) {
    madeBytes = 0;
    // A new key leaves an empty slot here, which is filled below. A failed copy keeps its entry
    // too, and later calls return its null without another try.
    auto& slot = turned[Key{step, look, flipX, flipY}];
    if (slot) {
        slot->lastUsed = frame;
        outWidth = slot->width;
        outHeight = slot->height;
        return slot->texture;
    }
    slot = std::make_unique<Turned>();
    Turned& t = *slot;
    t.lastUsed = frame;
    const float radians = static_cast<float>(step) * 2.f * 3.14159265f / static_cast<float>(angleSteps);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The small amount taken off keeps float error from adding a pixel: at step 64 a 100 by 50
    // source comes out a hair over 50 wide, which would round up to 51.
    t.width = static_cast<int>(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-3f));
    t.height = static_cast<int>(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-3f));
    outWidth = t.width;
    outHeight = t.height;
    // Screen y points down, so a counter-clockwise turn on screen negates the sine.
    const float cx = static_cast<float>(t.width) * 0.5f;
    const float cy = static_cast<float>(t.height) * 0.5f;
    // Corners run top left, top right, bottom right, bottom left; the flips and texture
    // coordinates below rely on that order. For 100 by 50 at step 64, the top left (-50, -25)
    // lands at (0, 100), the bottom left of the box.
    const float hx[4] = {-w * 0.5f, w * 0.5f, w * 0.5f, -w * 0.5f};
    const float hy[4] = {-h * 0.5f, -h * 0.5f, h * 0.5f, h * 0.5f};
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {cx + hx[i] * c + hy[i] * s, cy - hx[i] * s + hy[i] * c};
    if (const PixelView* pixels = source != nullptr ? TexturePixels::Find(source) : nullptr) {
        // Where the game blits art itself it turns it too, straight from the readable pixels into a
        // readable copy: SDL's way through a target texture and a read back cost several times that.
        t.texture = TexturePixels::Create(renderer, t.width, t.height, [&](std::uint32_t* to, int pitch) {
            // The turned art leaves parts of its box uncovered, so every row starts transparent.
            // The pitch counts pixels here, while SDL's surface wants bytes, hence the times 4.
            for (int y = 0; y < t.height; ++y) std::fill_n(to + static_cast<std::ptrdiff_t>(y) * pitch, t.width, 0u);
            SDL_Surface* canvas =
                SDL_CreateRGBSurfaceWithFormatFrom(to, t.width, t.height, 32, pitch * 4, SDL_PIXELFORMAT_ARGB8888);
            if (canvas == nullptr) return;
            SDL_FPoint placed[4] = {corners[0], corners[1], corners[2], corners[3]};
            // Swapping corners mirrors the art along its own axes, so the flip comes before the
            // turn, as it does with the texture coordinates below.
            if (flipX) {
                std::swap(placed[0], placed[1]);
                std::swap(placed[2], placed[3]);
            }
            if (flipY) {
                std::swap(placed[0], placed[3]);
                std::swap(placed[1], placed[2]);
            }
            // The art's own alpha goes into the empty copy, not blended over it.
            SoftwareBlitter::DrawTurned(*pixels, SDL_Rect{0, 0, width, height}, *canvas, placed,
                                        SDL_Rect{0, 0, t.width, t.height}, SDL_Color{0xFF, 0xFF, 0xFF, 0xFF},
                                        SoftwareBlitter::EMode::Copy);
            // The surface only borrows the pixels, so freeing it leaves the drawn copy in place.
            SDL_FreeSurface(canvas);
        });
        madeBytes = t.Bytes();
        return t.texture;
    }
    t.texture = source
                    ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.width, t.height)
                    : nullptr;
    if (t.texture == nullptr) return nullptr;

    // The caller may have a target of its own set, so it is put back afterwards. The draw colour
    // stays transparent black and the draw blend mode ends as blend.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, t.texture);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const float u0 = flipX ? 1.f : 0.f;
    const float v0 = flipY ? 1.f : 0.f;
    const SDL_FPoint uv[4] = {{u0, v0}, {1.f - u0, v0}, {1.f - u0, 1.f - v0}, {u0, 1.f - v0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{corners[i], {255, 255, 255, 255}, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Copy the art's own alpha into the empty texture rather than blending it over black.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, source, vertices, 4, indices, 6);
    SDL_RenderFlush(renderer);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Blending lets whatever lies behind show through the empty corners of the box.
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    madeBytes = t.Bytes();
    return t.texture;
}

std::size_t TurnedCopies::DropStale(long frame) {
    std::size_t bytes = 0;
    // An entry last used on frame 10 stays through frame 130 and goes on 131. Its bytes are added
    // before the erase destroys it.
    std::erase_if(turned, [frame, &bytes](const auto& entry) {
        if (entry.second->lastUsed + keepFrames >= frame) return false;
        bytes += entry.second->Bytes();
        return true;
    });
    return bytes;
}

std::size_t TurnedCopies::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, t] : turned) bytes += t->Bytes();
    return bytes;
}

}  // namespace moo
