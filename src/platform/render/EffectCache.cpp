/*
 * Bakes dissolve and rim effects into copies of an art's pixels and caches the resulting textures.
 * Get looks a texture up by art, renderer, size, dissolve step and packed colours, and on a miss
 * colours the source surface with the help of two masks. The masks depend only on the art and its
 * size, so looks in different colours or steps share them. EndFrame advances the frame count that
 * ages the looks, so it has to run once a frame. A new TextureCache generation empties the whole
 * cache.
 */
#include "platform/render/EffectCache.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace moo {

namespace {

// Width of the glowing band at the edge of the holes, as a share of the noise range.
constexpr float edgeBand = 0.1f;
// Looks unused for this many frames are dropped.
constexpr long keepFrames = 90;

// Colours that round to the same 8-bit channels pack alike, and so share one look.
std::uint32_t Pack(Color c) {
    const SDL_Color s = RenderContext::ToSdl(c);
    return (static_cast<std::uint32_t>(s.a) << 24) | (static_cast<std::uint32_t>(s.r) << 16) |
           (static_cast<std::uint32_t>(s.g) << 8) | s.b;
}

// A repeatable pseudo-random value from 0 to 1 for a grid point. The arithmetic is unsigned
// because it is meant to wrap, which signed integers may not do.
float Lattice(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.f;
}

// Blends the four grid points around the position. The smoothstep weights flatten out at the grid
// lines, so no creases show there: a fraction of 0.25 weighs about 0.156.
float ValueNoise(float x, float y) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    const float sx = fx * fx * (3.f - 2.f * fx);
    const float sy = fy * fy * (3.f - 2.f * fy);
    const float top = Mathf::LerpUnclamped(Lattice(ix, iy), Lattice(ix + 1, iy), sx);
    const float bottom = Mathf::LerpUnclamped(Lattice(ix, iy + 1), Lattice(ix + 1, iy + 1), sx);
    return Mathf::LerpUnclamped(top, bottom, sy);
}

// Adding 127 rounds to the nearest value; a t255 of 0 gives exactly a, and 255 exactly b.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, int t255) {
    return static_cast<std::uint8_t>((a * (255 - t255) + b * t255 + 127) / 255);
}

}  // namespace

struct EffectCache::Masks {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> noise;  // equalised over the art's opaque pixels
    std::vector<std::uint8_t> rim;    // 255 on the outline, fading inwards
};

// Owns its texture. Copying is off so that the texture is destroyed only once.
struct EffectCache::Look {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
    Look() = default;
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;
    ~Look() {
        if (texture != nullptr) TexturePixels::Destroy(texture);
    }
};

struct EffectCache::ArtEffects {
    std::unordered_map<std::uint64_t, std::unique_ptr<Masks>> masks;
    std::unordered_map<LookKey, std::unique_ptr<Look>, LookKeyHash> looks;
};

std::size_t EffectCache::LookKeyHash::operator()(const LookKey& k) const {
    std::size_t h = std::hash<const void*>()(k.renderer);
    for (std::uint64_t v : {static_cast<std::uint64_t>(k.width), static_cast<std::uint64_t>(k.height),
                            static_cast<std::uint64_t>(k.step), static_cast<std::uint64_t>(k.dissolveColor),
                            static_cast<std::uint64_t>(k.rimColor)})
        h = h * 1099511628211ull ^ v;
    return h;
}

EffectCache& EffectCache::Instance() {
    static EffectCache cache;
    return cache;
}

// Defined here because destroying the cached entries needs the complete ArtEffects type.
EffectCache::EffectCache() = default;
EffectCache::~EffectCache() = default;

// The alpha limit lies just above 1/255 and must match the one in Get's key, so that a rim too
// faint to count is ignored in both places.
bool EffectCache::Affects(const Material& material) {
    return DissolveStep(material.DissolvePower()) > 0 || material.FresnelColor().a > 0.004f;
}

// Maps power from -1 to 1 onto 0 to dissolveSteps, so a running dissolve needs a bounded number of
// textures. Rounding up lets a slight dissolve show as step 1, while the small subtraction stops
// float error from pushing an exact step to the next.
int EffectCache::DissolveStep(float power) {
    const float t = Mathf::Clamp01((power + 1.f) * 0.5f);
    return static_cast<int>(std::ceil(t * static_cast<float>(dissolveSteps) - 1e-4f));
}

// Builds the masks on first use and keeps them for this size. Without a surface they hold their
// starting values: noise 255 and no rim.
EffectCache::Masks& EffectCache::MasksFor(ArtEffects& art, const std::string& artName, int w, int h) {
    // Width in the upper 32 bits and height in the lower, so 64 by 32 and 32 by 64 get separate
    // masks.
    auto& slot = art.masks[(static_cast<std::uint64_t>(w) << 32) | static_cast<std::uint32_t>(h)];
    if (slot) return *slot;
    slot = std::make_unique<Masks>();
    Masks& m = *slot;
    m.width = w;
    m.height = h;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    m.noise.assign(count, 255);
    m.rim.assign(count, 0);
    SDL_Surface* surface = TextureCache::Instance().GetSurface(artName, w, h);
    if (surface == nullptr) return m;
    auto alphaAt = [surface](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };

    // Noise in square cells whatever the art's shape, ranked so its values spread evenly.
    const float cell = static_cast<float>(std::max(w, h));
    std::vector<float> raw(count);
    std::vector<std::uint32_t> opaque;
    opaque.reserve(count);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / cell;
            const float v = (static_cast<float>(y) + 0.5f) / cell;
            const std::size_t i = static_cast<std::size_t>(y * w + x);
            raw[i] = 0.65f * ValueNoise(u * 5.f, v * 5.f) + 0.35f * ValueNoise(u * 13.f + 7.f, v * 13.f + 3.f);
            if (alphaAt(x, y) > 0) opaque.push_back(static_cast<std::uint32_t>(i));
        }
    std::sort(opaque.begin(), opaque.end(), [&raw](std::uint32_t a, std::uint32_t b) { return raw[a] < raw[b]; });
    // The rank replaces the raw noise, so a threshold removes a matching share of the visible
    // pixels: of 1000, the one ranked 500 gets 500 * 256 / 1000 = 128.
    for (std::size_t r = 0; r < opaque.size(); ++r)
        m.noise[opaque[r]] = static_cast<std::uint8_t>(r * 256 / opaque.size());

    // Chamfer distance to the nearest transparent pixel (outside the box counts as transparent).
    constexpr int far = 1 << 20;
    std::vector<int> dist(count);
    // Pixels less than half opaque count as outside, which puts the outline in the middle of a
    // soft edge.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dist[static_cast<std::size_t>(y * w + x)] = alphaAt(x, y) >= 128 ? far : 0;
    auto at = [&](int x, int y) { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : dist[static_cast<std::size_t>(y * w + x)]; };
    // Distances are in thirds of a pixel: 3 for a straight step, 4 for a diagonal one. This pass
    // reads only neighbours above and to the left or right, already settled in this scan order.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& d = dist[static_cast<std::size_t>(y * w + x)];
            d = std::min({d, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
        }
    // The reverse scan brings in distances from the right and below; the order of both loops
    // matters, as each pixel builds on those just done.
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& d = dist[static_cast<std::size_t>(y * w + x)];
            d = std::min({d, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
        }
    // Art of 100 by 50 gets a rim 7 pixels wide.
    const float rimWidth = std::max(2.f, static_cast<float>(std::min(w, h)) * 0.14f);
    for (std::size_t i = 0; i < count; ++i) {
        const float d = static_cast<float>(dist[i]) / 3.f;
        if (dist[i] == 0 || d >= rimWidth) continue;
        // A pixel on the outline has d = 1 and gets 255. With a width of 7, d = 4 gives k = 0.571,
        // squared 0.327, so 83.
        const float k = 1.f - (d - 1.f) / rimWidth;
        m.rim[i] = static_cast<std::uint8_t>(std::clamp(k * k, 0.f, 1.f) * 255.f);
    }
    return m;
}

// The texture stays owned by a cache, so callers must not destroy it, and should ask again each
// frame: that also keeps the look from ageing out.
SDL_Texture* EffectCache::Get(SDL_Renderer* renderer, const std::string& artName, int widthPx, int heightPx,
                              const Material& material) {
    const int w = std::max(widthPx, 1);
    const int h = std::max(heightPx, 1);
    const int step = DissolveStep(material.DissolvePower());
    // At the last step nothing of the art is left, so null here means there is nothing to draw.
    if (step >= dissolveSteps) return nullptr;
    // Has to come before any reference into arts is taken, since clearing would leave it dangling.
    if (TextureCache::Instance().Generation() != sourceGeneration) {
        arts.clear();
        sourceGeneration = TextureCache::Instance().Generation();
    }
    auto& artSlot = arts[artName];
    if (!artSlot) artSlot = std::make_unique<ArtEffects>();
    ArtEffects& art = *artSlot;
    const Color rim = material.FresnelColor();
    // A colour whose effect is off goes in as 0, so changing it does not bake an identical texture
    // again.
    const LookKey key{renderer, w, h, step, step > 0 ? Pack(material.DissolveColor()) : 0u, rim.a > 0.004f ? Pack(rim) : 0u};
    auto& lookSlot = art.looks[key];
    if (lookSlot) {
        lookSlot->lastUsed = frame;
        return lookSlot->texture;
    }
    lookSlot = std::make_unique<Look>();
    Look& look = *lookSlot;
    look.lastUsed = frame;
    SDL_Surface* surface = TextureCache::Instance().GetSurface(artName, w, h);
    if (surface == nullptr) {
        Log::Error("Art '{}': no effect texture at {}x{}", artName, w, h);
        return TextureCache::Instance().Get(renderer, artName, w, h);
    }
    const Masks& masks = MasksFor(art, artName, w, h);

    const float t = static_cast<float>(step) / static_cast<float>(dissolveSteps);
    // The range runs past 1 by the width of the band, so the holes as well as the glow can cover
    // the full noise range. At t = 0.5, top is 0.55: noise below 115 is a hole and 115 to 139
    // glows. At t = 0 both limits are 0 or less, and nothing dissolves.
    const float top = t * (1.f + edgeBand);
    const int goneBelow = static_cast<int>(std::floor((top - edgeBand) * 256.f));
    const int edgeBelow = static_cast<int>(std::floor(top * 256.f));
    const SDL_Color glow = RenderContext::ToSdl(material.DissolveColor());
    const SDL_Color rimSdl = RenderContext::ToSdl(rim);
    look.texture = TexturePixels::Create(renderer, w, h, [&](std::uint32_t* pixels, int pitch) {
        for (int y = 0; y < h; ++y) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            // This pitch counts pixels, as it steps a 32-bit pointer, while the surface's pitch
            // above counts bytes.
            auto* dst = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = src[x];
                const auto a = static_cast<std::uint8_t>(p >> 24);
                if (a == 0) {
                    dst[x] = 0;
                    continue;
                }
                const std::size_t i = static_cast<std::size_t>(y * w + x);
                auto r = static_cast<std::uint8_t>(p >> 16);
                auto g = static_cast<std::uint8_t>(p >> 8);
                auto b = static_cast<std::uint8_t>(p);
                // The rim is mixed in before the dissolve, so the glowing band covers it. Its
                // strength is the mask scaled by the rim colour's alpha.
                if (rimSdl.a > 0 && masks.rim[i] > 0) {
                    const int k = masks.rim[i] * rimSdl.a / 255;
                    r = Mix(r, rimSdl.r, k);
                    g = Mix(g, rimSdl.g, k);
                    b = Mix(b, rimSdl.b, k);
                }
                const int n = masks.noise[i];
                if (n < goneBelow) {
                    dst[x] = 0;
                    continue;
                }
                if (n < edgeBelow) {
                    // Hotter towards the hole: the glow colour, washed to white at the very edge.
                    const int heat = 255 - (n - goneBelow) * 255 / std::max(1, edgeBelow - goneBelow);
                    // Heat reaches 255 beside the hole, so white makes up at most 85/255, a third
                    // of the mix. The art's own colour is replaced here, but its alpha is kept,
                    // which leaves soft outlines soft.
                    r = Mix(glow.r, 255, heat / 3);
                    g = Mix(glow.g, 255, heat / 3);
                    b = Mix(glow.b, 255, heat / 3);
                }
                dst[x] = (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
                         (static_cast<std::uint32_t>(g) << 8) | b;
            }
        }
    });
    if (look.texture == nullptr) {
        Log::Error("Art '{}': no effect texture at {}x{} ({})", artName, w, h, SDL_GetError());
        return TextureCache::Instance().Get(renderer, artName, w, h);
    }
    return look.texture;
}

// Sweeps only every 30th frame, so an unused look lasts 91 to 120 frames: one last used at frame 0
// survives the sweep at 90 and goes at 120.
void EffectCache::EndFrame() {
    ++frame;
    if (frame % 30 != 0) return;
    for (auto& [name, art] : arts) {
        std::erase_if(art->looks, [this](const auto& entry) { return entry.second->lastUsed + keepFrames < frame; });
        // Masks are dropped with the last look, and MasksFor rebuilds them if the art comes back.
        if (art->looks.empty()) art->masks.clear();
    }
}

// Call this before the renderer is destroyed, as SDL frees a renderer's textures along with it.
// The masks stay, since they hold no renderer's data.
void EffectCache::ForgetRenderer(SDL_Renderer* renderer) {
    for (auto& [name, art] : arts)
        std::erase_if(art->looks, [renderer](const auto& entry) { return entry.first.renderer == renderer; });
}

// Destroys the cached textures too, so their renderers must still exist.
void EffectCache::Clear() { arts.clear(); }

std::size_t EffectCache::TextureCount() const {
    std::size_t n = 0;
    for (const auto& [name, art] : arts) n += art->looks.size();
    return n;
}

}  // namespace moo
