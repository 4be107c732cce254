/*
 * Reworks an art's ARGB8888 pixels into textures with dissolve holes, a glowing edge around them
 * and a tinted rim. Find answers from the map of looks and Make fills it; both go through KeyOf,
 * so materials that agree after quantising share one texture. The first Make also derives the
 * noise and rim masks from the surface, and later ones reuse them without looking at it again, so
 * one object must be given the same raster each time. DropStale works on the frame numbers that
 * Find and Make record, and frees the masks after the last look.
 */
#include "platform/render/EffectLooks.h"

#include "platform/render/Material.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TexturePixels.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace moo {

namespace {

// Width of the glowing band at the edge of the holes, as a share of the noise range.
constexpr float edgeBand = 0.1f;
// ToSdl brings the channels down to bytes, so colours that differ by less than a byte step get the
// same key.
std::uint32_t Pack(Color c) {
    const SDL_Color s = RenderContext::ToSdl(c);
    return (static_cast<std::uint32_t>(s.a) << 24) | (static_cast<std::uint32_t>(s.r) << 16) |
           (static_cast<std::uint32_t>(s.g) << 8) | s.b;
}

// Hashes a grid corner to 0..1. The arithmetic is unsigned, so it wraps without trouble, and no
// seed or state is involved: the same corner gives the same value on each run.
float Lattice(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.f;
}

// Blends the four corners around the point. Floor, unlike a plain cast, keeps fx and fy within
// 0..1 for negative input too, and the smoothed weights have no slope at cell borders, which hides
// the grid.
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

// Weight 0 gives a, 255 gives b; the 127 rounds to nearest. Mixing 10 and 20 at 200 gives (550 +
// 4000 + 127) / 255 = 18, where plain division would give 17.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, int t255) {
    return static_cast<std::uint8_t>((a * (255 - t255) + b * t255 + 127) / 255);
}

}  // namespace

struct EffectLooks::Masks {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> noise;  // equalised over the art's opaque pixels
    std::vector<std::uint8_t> rim;    // 255 on the outline, fading inwards
};

struct EffectLooks::Look {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
    Look() = default;
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;
    // A look owns its texture, so erasing or replacing a map entry frees it; copying is deleted
    // because two owners would destroy it twice.
    ~Look() {
        if (texture != nullptr) TexturePixels::Destroy(texture);
    }
};

std::size_t EffectLooks::KeyHash::operator()(const Key& k) const {
    std::size_t h = 14695981039346656037ull;
    for (std::uint64_t v : {static_cast<std::uint64_t>(k.step), static_cast<std::uint64_t>(k.dissolveColor),
                            static_cast<std::uint64_t>(k.rimColor)})
        h = h * 1099511628211ull ^ v;
    return h;
}

// Defined here because the unique_ptr members need the complete Masks and Look, which the header
// only declares.
EffectLooks::EffectLooks() = default;
EffectLooks::~EffectLooks() = default;

bool EffectLooks::Affects(const Material& material) {
    return DissolveStep(material.DissolvePower()) > 0 || material.FresnelColor().a > 0.004f;
}

// Rounds up, so that the faintest dissolve already counts as a step: power -0.99 gives 0.24 and so
// step 1. The small subtraction stops float error from lifting an exact value: power 0 gives 24,
// not 25. Powers outside -1..1 are clamped.
int EffectLooks::DissolveStep(float power) {
    const float t = Mathf::Clamp01((power + 1.f) * 0.5f);
    return static_cast<int>(std::ceil(t * static_cast<float>(dissolveSteps) - 1e-4f));
}

// A colour that would not show is keyed as 0, so materials differing only in an unused dissolve or
// rim colour share a look. The 0.004 limit must match the one in Affects.
EffectLooks::Key EffectLooks::KeyOf(const Material& material) {
    const int step = DissolveStep(material.DissolvePower());
    const Color rim = material.FresnelColor();
    return {step, step > 0 ? Pack(material.DissolveColor()) : 0u, rim.a > 0.004f ? Pack(rim) : 0u};
}

const EffectLooks::Masks& EffectLooks::MasksOf(const SDL_Surface& surface) {
    if (maskMaps) return *maskMaps;
    maskMaps = std::make_unique<Masks>();
    Masks& m = *maskMaps;
    const int w = surface.w;
    const int h = surface.h;
    m.width = w;
    m.height = h;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    m.noise.assign(count, 255);
    m.rim.assign(count, 0);
    // Relies on 32-bit pixels with alpha in the top byte; the pitch counts bytes, hence the step
    // through a byte pointer.
    auto alphaAt = [&surface](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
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
    // Only pixels with some alpha are ranked, so the share of visible art eaten does not depend on
    // how much of the box is empty.
    std::sort(opaque.begin(), opaque.end(), [&raw](std::uint32_t a, std::uint32_t b) { return raw[a] < raw[b]; });
    // The rank replaces the raw value: of 1000 pixels, the one at rank 500 gets 128 and the last
    // gets 255. With no such pixels the loop never divides.
    for (std::size_t r = 0; r < opaque.size(); ++r)
        m.noise[opaque[r]] = static_cast<std::uint8_t>(r * 256 / opaque.size());

    // Chamfer distance to the nearest transparent pixel (outside the box counts as transparent).
    constexpr int far = 1 << 20;
    std::vector<int> dist(count);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dist[static_cast<std::size_t>(y * w + x)] = alphaAt(x, y) >= 128 ? far : 0;
    auto at = [&](int x, int y) {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : dist[static_cast<std::size_t>(y * w + x)];
    };
    // Distances are in thirds of a pixel: 3 for a straight step, 4 for a diagonal. This pass
    // carries them from the top left and the next from the bottom right; each reads neighbours its
    // own order has already settled, so both directions are needed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& d = dist[static_cast<std::size_t>(y * w + x)];
            d = std::min({d, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& d = dist[static_cast<std::size_t>(y * w + x)];
            d = std::min({d, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
        }
    // With a 100x100 art the rim is 14 pixels wide. An outline pixel has distance 3, so d = 1 and
    // the rim is 255; at d = 8, k is 0.5 and the rim is 63.
    const float rimWidth = std::max(2.f, static_cast<float>(std::min(w, h)) * 0.14f);
    for (std::size_t i = 0; i < count; ++i) {
        const float d = static_cast<float>(dist[i]) / 3.f;
        if (dist[i] == 0 || d >= rimWidth) continue;
        const float k = 1.f - (d - 1.f) / rimWidth;
        m.rim[i] = static_cast<std::uint8_t>(std::clamp(k * k, 0.f, 1.f) * 255.f);
    }
    return m;
}

// A hit also renews the look's time. Found with a null texture means that making it failed
// earlier; the entry keeps the caller from trying again on each frame.
SDL_Texture* EffectLooks::Find(const Material& material, long frame, bool& found) {
    const auto look = looks.find(KeyOf(material));
    found = look != looks.end();
    if (!found) return nullptr;
    look->second->lastUsed = frame;
    return look->second->texture;
}

SDL_Texture* EffectLooks::Make(SDL_Renderer* renderer, const SDL_Surface& surface, const Material& material, long frame,
                               std::size_t& madeBytes) {
    madeBytes = 0;
    const Key key = KeyOf(material);
    // The entry is stored before the texture is made, so a failure is remembered as well. A look
    // already under this key is destroyed here, and its texture pointer with it.
    auto& lookSlot = looks[key];
    lookSlot = std::make_unique<Look>();
    Look& look = *lookSlot;
    look.lastUsed = frame;
    const int w = surface.w;
    const int h = surface.h;
    const int step = key.step;
    width = w;
    height = h;
    // Must be read before MasksOf, which fills maskMaps; read later it would be false and the
    // masks' bytes would go uncounted.
    const bool newMasks = !maskMaps;
    const Color rim = material.FresnelColor();
    const Masks& masks = MasksOf(surface);

    const float t = static_cast<float>(step) / static_cast<float>(dissolveSteps);
    const float top = t * (1.f + edgeBand);
    // Noise below goneBelow is a hole, and from there up to edgeBelow it glows. Step 24 gives top
    // = 0.55, so 115 and 140: about 45% is gone. Step 48 gives goneBelow = 256, above any byte, so
    // nothing is left; step 0 gives -26 and 0, which touch nothing.
    const int goneBelow = static_cast<int>(std::floor((top - edgeBand) * 256.f));
    const int edgeBelow = static_cast<int>(std::floor(top * 256.f));
    const SDL_Color glow = RenderContext::ToSdl(material.DissolveColor());
    const SDL_Color rimSdl = RenderContext::ToSdl(rim);
    look.texture = TexturePixels::Create(renderer, w, h, [&](std::uint32_t* pixels, int pitch) {
        for (int y = 0; y < h; ++y) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                                     y * surface.pitch);
            // This pitch is applied in whole pixels, unlike the surface's, which is in bytes.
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
                // The rim goes on before the dissolve, so the glow replaces it where both fall on
                // a pixel.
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
                    // At the hole heat is 255, a weight of 85, or a third of the way to white. At
                    // step 24 the outermost glowing value, 139, has heat 11 and is almost the pure
                    // glow colour.
                    r = Mix(glow.r, 255, heat / 3);
                    g = Mix(glow.g, 255, heat / 3);
                    b = Mix(glow.b, 255, heat / 3);
                }
                // Alpha is the art's own, so soft outlines stay soft under rim and glow.
                dst[x] = (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
                         (static_cast<std::uint32_t>(g) << 8) | b;
            }
        }
    });
    // Masks: a byte of noise and one of rim per pixel.
    madeBytes = (look.texture != nullptr ? Pixels() * 4u : 0u) + (newMasks ? Pixels() * 2u : 0u);
    return look.texture;
}

// A look last used on frame 10 survives frame 100 and goes on frame 101. The masks stay while any
// look does, since a new look of the same raster would need them again.
std::size_t EffectLooks::DropStale(long frame) {
    std::size_t bytes = 0;
    std::erase_if(looks, [this, frame, &bytes](const auto& entry) {
        if (entry.second->lastUsed + keepFrames >= frame) return false;
        if (entry.second->texture != nullptr) bytes += Pixels() * 4u;
        return true;
    });
    if (looks.empty() && maskMaps) {
        bytes += Pixels() * 2u;
        maskMaps.reset();
    }
    return bytes;
}

// Counts at the same rates as Make and DropStale. A 100x50 raster with its masks and two textures
// comes to 10000 + 2 * 20000 = 50000 bytes.
std::size_t EffectLooks::Bytes() const {
    std::size_t bytes = maskMaps ? Pixels() * 2u : 0u;
    for (const auto& [key, look] : looks) bytes += look->texture != nullptr ? Pixels() * 4u : 0u;
    return bytes;
}

}  // namespace moo
