/*
 * Loads art by name once, rasterises it per pixel size and hands out one texture per renderer,
 * with tinted and sliced variants made from those pixels. Requests go through EntryFor, which
 * rasterises at once, or PacedEntryFor, which may lend the nearest kept size while a worker thread
 * makes the right one. EndFrame has to run once a frame: it takes in finished work, advances the
 * frame count that ages are measured by and evicts old sizes over the budget. keptBytes follows
 * each surface and texture made or dropped.
 */
#include "platform/render/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/ArtRasteriser.h"
#include "platform/render/SoftwareBlitter.h"
#include "platform/render/TexturePixels.h"

#include <SDL_image.h>
#include <fmt/format.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace moo {

namespace {

// Also the natural size reported for missing art, which makes its aspect 1.
constexpr int placeholderSize = 64;

// Width in the upper 32 bits, height in the lower, so 2x3 and 3x2 get different keys. Going
// through uint32 keeps a negative height from spilling into the width's half.
std::uint64_t SizeKey(int w, int h) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)) << 32) | static_cast<std::uint32_t>(h);
}

/// An antialiased white disc filling the box (particles, dots).
SurfacePtr Disc(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    const float rx = static_cast<float>(w) * 0.5f;
    const float ry = static_cast<float>(h) * 0.5f;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Pixel centres are measured in radii, -1 to 1 across the box. In a 4x4 disc the
            // corner pixel has dx = dy = -0.75, a distance of 1.06 and an edge of -0.12 pixels, so
            // its coverage is 0.38 and its alpha 97.
            const float dx = (static_cast<float>(x) + 0.5f - rx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - ry) / ry;
            // Coverage over the last pixel of radius gives the smooth edge.
            const float edge = (1.f - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
            const float coverage = std::clamp(edge + 0.5f, 0.f, 1.f);
            row[x] = (static_cast<std::uint32_t>(coverage * 255.f + 0.5f) << 24) | 0x00FFFFFFu;
        }
    }
    return s;
}

/// An antialiased white box filling the box, its corners rounded by `radius` pixels (panels without art).
SurfacePtr RoundedBox(int w, int h, float radius) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    const float halfW = static_cast<float>(w) * 0.5f;
    const float halfH = static_cast<float>(h) * 0.5f;
    // A radius above half the shorter side is cut to it, which gives a pill instead of overlapping
    // corners.
    const float r = std::clamp(radius, 0.f, std::min(halfW, halfH));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // How far the pixel's centre lies outside the rounded edge (negative inside).
            const float qx = std::abs(static_cast<float>(x) + 0.5f - halfW) - (halfW - r);
            const float qy = std::abs(static_cast<float>(y) + 0.5f - halfH) - (halfH - r);
            // The hypot term counts only beyond the straight sides, the min term only inside them.
            // In a 20x20 box with r = 4, the corner pixel has qx = qy = 3.5 and lies 0.95 outside,
            // so it is clear; the pixel at (0, 10) lies at -0.5 and is full.
            const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
            const float coverage = std::clamp(0.5f - outside, 0.f, 1.f);
            row[x] = (static_cast<std::uint32_t>(coverage * 255.f + 0.5f) << 24) | 0x00FFFFFFu;
        }
    }
    return s;
}

SurfacePtr Solid(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_FillRect(s.get(), nullptr, 0xFFFFFFFFu);
    return s;
}

/// Magenta and black squares: impossible to mistake for real art.
SurfacePtr Placeholder(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    // A quarter of the shorter side, but at least 4 pixels: a 64x64 box gets squares of 16.
    const int cell = std::max(4, std::min(w, h) / 4);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = ((x / cell + y / cell) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
    }
    return s;
}

/// The value of an attribute inside a start tag, without its quotes.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Whitespace has to stand before the name, so a search for "width" passes over
        // "stroke-width" and goes on to the next match.
        const bool ownName = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0;
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])) != 0) ++i;
        if (!ownName || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])) != 0) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t end = tag.find(tag[i], i + 1);
        // A value whose quote never closes ends the search, as nothing after it can be read as an
        // attribute.
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

/// Numbers separated by spaces or commas; stops at the first thing that is none.
std::vector<float> Numbers(std::string_view text) {
    std::vector<float> out;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (p < end) {
        while (p < end && (std::isspace(static_cast<unsigned char>(*p)) != 0 || *p == ',')) ++p;
        if (p >= end) break;
        float value = 0.f;
        // from_chars ignores the locale, so a decimal point is read the same on every system.
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc{}) break;
        out.push_back(value);
        p = next;
    }
    return out;
}

/// A length in plain pixels ("48" or "48px"); 0 for any other unit.
float Pixels(std::string_view text) {
    float value = 0.f;
    const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Whatever follows the number is the unit: "48px" leaves "px" and counts, "10mm" leaves "mm"
    // and gives 0.
    const std::string_view unit(next, static_cast<std::size_t>(text.data() + text.size() - next));
    return error == std::errc{} && (unit.empty() || unit == "px") ? value : 0.f;
}

/// An SVG's own size, as its start tag says it: the viewBox, else a width and a height in plain
/// numbers. Read from the text, so learning it costs no rasterisation.
std::optional<SDL_Point> DeclaredSvgSize(std::string_view text) {
    const std::size_t open = text.find("<svg");
    const std::size_t close = open == std::string_view::npos ? open : text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(open, close - open);
    float w = 0.f;
    float h = 0.f;
    if (const auto box = Attribute(tag, "viewBox")) {
        // A viewBox without exactly four numbers leaves the size at 0, and the width and height
        // are then not consulted.
        if (const std::vector<float> v = Numbers(*box); v.size() == 4) {
            w = v[2];
            h = v[3];
        }
    } else if (const auto width = Attribute(tag, "width"), height = Attribute(tag, "height"); width && height) {
        w = Pixels(*width);
        h = Pixels(*height);
    }
    // Written as a negated test so that NaN fails too. The upper limit keeps the conversion to int
    // in range, and rounding up turns 47.2 into 48 rather than cutting off the last part of a
    // pixel.
    if (!(w >= 0.5f && h >= 0.5f && w < 1e6f && h < 1e6f)) return std::nullopt;
    return SDL_Point{static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}

/// A copy of a rasterisation tinted by one colour, or (without a texture yet) a colour seen once.
struct TintedTexture {
    SDL_Renderer* renderer = nullptr;
    std::uint32_t color = 0;
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
};

}  // namespace

// One art at one pixel size, with its textures for each renderer. It owns its textures and cannot
// be copied, since a copy would destroy them twice.
struct TextureCache::Entry {
    int width = 0;
    int height = 0;
    SurfacePtr surface;      // until a texture holds the pixels, or for good once an effect asked
    bool keepPixels = false;
    SDL_Rect content{0, 0, 0, 0};
    bool opaque = false;
    long lastUsed = 0;
    bool pinned = false;  // warmed for a hidden screen: kept however long it is unused
    std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> textures;
    std::vector<TintedTexture> tints;
    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() {
        for (auto& [renderer, texture] : textures) TexturePixels::Destroy(texture);
        for (TintedTexture& t : tints)
            if (t.texture != nullptr) TexturePixels::Destroy(t.texture);
    }
    std::size_t Bytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u; }
    // The number of pixel blocks that keptBytes counts for this entry, each of Bytes() size. A
    // tint seen but not yet copied holds no pixels and adds nothing.
    std::size_t Copies() const {
        std::size_t n = (surface ? 1u : 0u) + textures.size();
        for (const TintedTexture& t : tints) n += t.texture != nullptr ? 1u : 0u;
        return n;
    }
};

// What a name stands for and the sizes made of it so far. Entries sit behind unique_ptr, so
// references to them stay good when the map grows.
struct TextureCache::Art {
    enum class EKind { Missing, Svg, Png, Circle, White, Rounded, Sliced };
    EKind kind = EKind::Missing;
    float radius = 0.f;  // Rounded: the corners' radius in pixels
    // Sliced: the art cut, and where.
    std::string slicedFrom;
    Slices slices;
    ArtRasteriser::SvgText svg;  // read again by every rasterisation, here or on the rasteriser's thread
    SurfacePtr natural;       // a PNG, decoded once at its own size
    SDL_Point size{placeholderSize, placeholderSize};
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> sizes;
    // Stops a size asked for on several frames from being queued again; AdoptRasterised takes it
    // out when the result arrives.
    std::unordered_set<std::uint64_t> queued;  // sizes on the rasteriser's thread
    bool opaqueSeen = false;  // some rasterisation had no transparent pixel
};

TextureCache& TextureCache::Instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() : artFolder(Paths::Content("art")) {
#ifdef __GLIBC__
    // Pixels are large blocks: each is mapped on its own, so that the memory of an evicted one goes
    // back at once. Trimming the heap after an eviction instead held its frame for 4 to 5 ms.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}

TextureCache::~TextureCache() = default;

void TextureCache::SetArtFolder(std::filesystem::path folder) {
    artFolder = std::move(folder);
    Clear();
}

// Destroys the textures and surfaces handed out so far, so none may be held across it. The new
// generation makes AdoptRasterised drop results still on their way from the old art.
void TextureCache::Clear() {
    arts.clear();
    surfaceCount = 0;
    keptBytes = 0;
    ++generation;
}

std::size_t TextureCache::SurfaceCount() const { return surfaceCount; }

std::size_t TextureCache::PixelCount() const {
    std::size_t n = 0;
    for (const auto& [name, art] : arts)
        for (const auto& [key, entry] : art->sizes) n += entry->surface ? 1u : 0u;
    return n;
}

std::size_t TextureCache::TintedCount() const {
    std::size_t n = 0;
    for (const auto& [name, art] : arts)
        for (const auto& [key, entry] : art->sizes)
            for (const TintedTexture& t : entry->tints) n += t.texture != nullptr ? 1u : 0u;
    return n;
}

// Has to run before the renderer is destroyed: SDL frees a renderer's textures with it, and the
// pointers kept here would then be destroyed a second time.
void TextureCache::ForgetRenderer(SDL_Renderer* renderer) {
    for (auto& [name, art] : arts)
        for (auto& [key, entry] : art->sizes) {
            const std::size_t before = entry->Copies();
            std::erase_if(entry->textures, [renderer](const auto& made) {
                if (made.first != renderer) return false;
                TexturePixels::Destroy(made.second);
                return true;
            });
            std::erase_if(entry->tints, [renderer](const TintedTexture& t) {
                if (t.renderer != renderer) return false;
                if (t.texture != nullptr) TexturePixels::Destroy(t.texture);
                return true;
            });
            // Copies are counted before and after, so the difference is what was freed. The min
            // keeps the unsigned total from wrapping below zero.
            keptBytes -= std::min(keptBytes, (before - entry->Copies()) * entry->Bytes());
        }
}

void TextureCache::DropStaleTints() {
    for (auto& [name, art] : arts)
        for (auto& [key, entry] : art->sizes)
            std::erase_if(entry->tints, [this, &entry](const TintedTexture& t) {
                // A colour seen without a copy lasts through the next frame only: last seen on
                // frame 10, it stays on 11 and goes on 12. Made copies stay for tintKeepFrames, as
                // they cost pixels to make again.
                if (t.texture == nullptr) return t.lastUsed + 1 < frame;
                if (t.lastUsed + tintKeepFrames >= frame) return false;
                TexturePixels::Destroy(t.texture);
                keptBytes -= std::min(keptBytes, entry->Bytes());
                return true;
            });
}

void TextureCache::EndFrame() {
    // Taken in before the frame advances, so new entries carry the ending frame's number and are
    // too young to be evicted below. Resetting pixelsThisFrame opens the next frame's allowance
    // for paced work.
    AdoptRasterised();
    ++frame;
    pixelsThisFrame = 0;
    if (frame % 30 == 0) {
        DropStaleTints();
        std::erase_if(slicedAsked, [this](const auto& asked) { return asked.second + 1 < frame; });
    }
    // Starts above the budget but goes on until three quarters of it, so the cache does not hover
    // at the limit and evict on each frame. With a budget of 100 MB, eviction begins above 100 and
    // ends at 75.
    evicting = evicting || keptBytes > budgetBytes;
    if (!evicting) return;
    // Oldest first, down to three quarters of the budget; anything used in the last two frames
    // stays. A few a frame: freeing a hundred at once held a frame for 2 to 3 ms.
    std::vector<std::pair<long, std::pair<Art*, std::uint64_t>>> candidates;
    for (auto& [name, art] : arts)
        for (auto& [key, entry] : art->sizes)
            if (entry->lastUsed + 2 < frame && !entry->pinned) candidates.push_back({entry->lastUsed, {art.get(), key}});
    // Only the few entries that may go this frame are put in order; the rest stay unsorted, which
    // is cheaper than a full sort.
    const auto oldest = candidates.begin() + static_cast<std::ptrdiff_t>(std::min(candidates.size(), evictionsPerFrame));
    std::partial_sort(candidates.begin(), oldest, candidates.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto it = candidates.begin(); it != oldest && keptBytes > budgetBytes / 4 * 3; ++it) {
        auto found = it->second.first->sizes.find(it->second.second);
        const Entry& entry = *found->second;
        // Read before the erase, which destroys the entry and its textures.
        keptBytes -= std::min(keptBytes, entry.Bytes() * entry.Copies());
        it->second.first->sizes.erase(found);
        --surfaceCount;
    }
    // Goes on next frame only if there were more candidates than this frame's share. Otherwise
    // eviction rests until the total passes the full budget again.
    evicting = keptBytes > budgetBytes / 4 * 3 && candidates.end() != oldest;
}

// Packed as ARGB, so opaque white is 0xFFFFFFFF, the value GetTinted treats as no tint.
std::uint32_t TextureCache::TintKey(SDL_Color c) {
    return (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
           (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

int TextureCache::BucketSize(int px) {
    if (px <= 16) return std::max(px, 1);
    // Four steps per octave above 16 px: at most a quarter larger than asked, never smaller.
    int octave = 16;
    while (octave * 2 < px) octave *= 2;
    // For 33 px the octave is 32 and the step 8, giving 40. For exactly 32 the octave stays 16 and
    // the step 4, giving 32 unchanged.
    const int step = octave / 4;
    return ((px + step - 1) / step) * step;
}

int TextureCache::FineBucketSize(int px) {
    if (px <= 128) return std::max(px, 1);
    int octave = 128;
    while (octave * 2 < px) octave *= 2;
    // 32 steps per octave, so the result is at most about 3% larger than asked: 300 px has an
    // octave of 256 and a step of 8, giving 304.
    const int step = octave / 32;
    return ((px + step - 1) / step) * step;
}

// Reads art from disk the first time its name is asked for and keeps the answer, failures
// included, so a missing file is looked for and warned about once until Clear. The reference stays
// good while other art is added, because the map holds pointers.
TextureCache::Art& TextureCache::ArtFor(const std::string& artName) {
    if (auto found = arts.find(artName); found != arts.end()) return *found->second;
    auto art = std::make_unique<Art>();
    int radius = 0;
    // The radius is the number after the prefix. A name without a readable number there is looked
    // up as a file instead.
    const bool rounded = artName.starts_with(roundedPrefix) &&
                         std::from_chars(artName.data() + roundedPrefix.size(), artName.data() + artName.size(), radius).ec ==
                             std::errc{};
    if (artName == "#circle" || artName == "#white" || rounded) {
        art->kind = rounded ? Art::EKind::Rounded : artName == "#circle" ? Art::EKind::Circle : Art::EKind::White;
        art->radius = static_cast<float>(radius);
        Art& builtIn = *art;
        arts.emplace(artName, std::move(art));
        return builtIn;
    }
    const std::filesystem::path svg = artFolder / (artName + ".svg");
    const std::filesystem::path png = artFolder / (artName + ".png");
    // With an error code the file test returns false instead of throwing. The .svg is tried first
    // and wins over a .png of the same name.
    std::error_code ec;
    if (std::filesystem::is_regular_file(svg, ec)) {
        std::size_t length = 0;
        // Shared, because a queued job holds the text too and may still be reading it after Clear
        // has dropped the art. A failed load leaves it empty, which is then reported as not SVG
        // text.
        auto bytes = std::make_shared<std::vector<char>>();
        if (void* data = SDL_LoadFile(svg.string().c_str(), &length)) {
            bytes->assign(static_cast<const char*>(data), static_cast<const char*>(data) + length);
            SDL_free(data);
        }
        art->svg = std::move(bytes);
        // Text without a readable <svg> tag never reaches the rasteriser, which leaks what it
        // parsed from a file that is no SVG at all.
        const std::string_view text(art->svg->data(), art->svg->size());
        if (const auto size = DeclaredSvgSize(text)) {
            art->kind = Art::EKind::Svg;
            art->size = *size;
        } else if (text.find("<svg") == std::string_view::npos) {
            Log::Warning("Art '{}': {} is not SVG text; drawing a placeholder", artName, svg.string());
        } else {
            Log::Warning("Art '{}': {} gives no size (viewBox, or width and height); drawing a placeholder", artName,
                         svg.string());
        }
    } else if (std::filesystem::is_regular_file(png, ec)) {
        art->natural = ArtRasteriser::ToArgb(IMG_Load(png.string().c_str()));
        if (art->natural) {
            art->kind = Art::EKind::Png;
            art->size = {art->natural->w, art->natural->h};
        } else {
            Log::Warning("Art '{}': cannot read {} ({}); drawing a placeholder", artName, png.string(), IMG_GetError());
        }
    } else {
        Log::Warning("Art '{}': neither {} nor .png exists; drawing a placeholder", artName, svg.string());
    }
    if (art->kind != Art::EKind::Svg) art->svg.reset();
    Art& ref = *art;
    arts.emplace(artName, std::move(art));
    return ref;
}

// Gives the entry for this exact size, rasterising it now if it is new, and marks it used so that
// eviction leaves it alone. Sides below 1 become 1.
TextureCache::Entry& TextureCache::EntryFor(const std::string& artName, int widthPx, int heightPx) {
    const int w = std::max(widthPx, 1);
    const int h = std::max(heightPx, 1);
    Art& art = ArtFor(artName);
    // Stays a valid reference even if rasterising adds more art: a sliced art loads its source
    // through this same method.
    auto& slot = art.sizes[SizeKey(w, h)];
    if (slot) {
        slot->lastUsed = frame;
        // Pinning is only ever added here; a later request without it does not release the entry.
        slot->pinned = slot->pinned || pinning;
        return *slot;
    }
    slot = std::make_unique<Entry>();
    slot->width = w;
    slot->height = h;
    slot->lastUsed = frame;
    slot->pinned = pinning;
    ++surfaceCount;
    Rasterise(art, *slot, artName);
    return *slot;
}

void TextureCache::Rasterise(Art& art, Entry& entry, const std::string& artName) {
    const int w = entry.width;
    const int h = entry.height;
    // Counted for direct requests too, so a frame that has rasterised much leaves less for paced
    // work.
    pixelsThisFrame += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    Rasterised pixels;
    switch (art.kind) {
        case Art::EKind::Svg:
            // A kept rasterisation at the aspect's size stretches without reading the SVG again.
            pixels.surface.reset(StretchedFromKept(art, w, h));
            if (!pixels.surface) pixels.surface = ArtRasteriser::Rasterise(*art.svg, w, h);
            break;
        case Art::EKind::Png:
            // Stretched takes over the surface it is given, so it gets a duplicate and the decoded
            // PNG stays for other sizes.
            pixels.surface = ArtRasteriser::Stretched(SurfacePtr(SDL_DuplicateSurface(art.natural.get())), w, h);
            break;
        case Art::EKind::Circle: pixels.surface = Disc(w, h); break;
        case Art::EKind::Rounded: pixels.surface = RoundedBox(w, h, art.radius); break;
        case Art::EKind::White: pixels.surface = Solid(w, h); break;
        case Art::EKind::Sliced:
            if (SurfacePtr source = SlicedSource(art)) pixels.surface = ComposeSlices(*source, art.slices, w, h);
            break;
        case Art::EKind::Missing: break;
    }
    ArtRasteriser::Measure(pixels);
    Adopt(art, entry, std::move(pixels), artName);
}

// Gives the entry its pixels, or a placeholder when rasterising failed, and adds them to
// keptBytes. The entry must hold no surface yet, or the same bytes would be counted twice.
void TextureCache::Adopt(Art& art, Entry& entry, Rasterised pixels, const std::string& artName) {
    if (!pixels.surface) {
        if (art.kind != Art::EKind::Missing)
            Log::Warning("Art '{}': rasterising at {}x{} failed ({})", artName, entry.width, entry.height, SDL_GetError());
        // Art that the rasteriser cannot read is reported once and drawn as the placeholder from then on.
        if (art.kind == Art::EKind::Svg) {
            // Turning the art into Missing also keeps its other sizes from trying the unreadable
            // text again.
            art.kind = Art::EKind::Missing;
            art.svg.reset();
        }
        pixels.surface = Placeholder(entry.width, entry.height);
        ArtRasteriser::Measure(pixels);
    }
    // Without memory even for the placeholder the entry stays empty, and TextureOf tries again on
    // the next request.
    if (!pixels.surface) return;
    entry.surface = std::move(pixels.surface);
    entry.content = pixels.content;
    entry.opaque = pixels.opaque;
    art.opaqueSeen = art.opaqueSeen || pixels.opaque;
    keptBytes += entry.Bytes();
}

// Looks for a kept size with the art's own proportions that fits the box, to be stretched into it.
// For art of 100x200 and a box of 50x200 the scale is 0.5, so it looks for 50x100. Null when the
// box already has those proportions or that size is not kept.
const TextureCache::Entry* TextureCache::KeptShape(const Art& art, int w, int h) const {
    // The size the rasteriser makes for this box, as SDL_image works it out.
    const float natW = static_cast<float>(std::max(art.size.x, 1));
    const float natH = static_cast<float>(std::max(art.size.y, 1));
    const float scale = std::min(static_cast<float>(w) / natW, static_cast<float>(h) / natH);
    const int fitW = static_cast<int>(std::ceil(natW * scale));
    const int fitH = static_cast<int>(std::ceil(natH * scale));
    if (fitW == w && fitH == h) return nullptr;
    const auto kept = art.sizes.find(SizeKey(fitW, fitH));
    return kept == art.sizes.end() ? nullptr : kept->second.get();
}

// A view without ownership, good only while the entry keeps those pixels. It prefers the surface,
// then a texture whose pixels can be read; a null pointer means neither exists. The pitch is in
// pixels, hence the division by 4.
PixelView TextureCache::ReadablePixels(const Entry& entry) {
    if (entry.surface)
        return {static_cast<const std::uint32_t*>(entry.surface->pixels), entry.surface->pitch / 4, entry.width, entry.height};
    for (const auto& [renderer, texture] : entry.textures)
        if (const PixelView* readable = TexturePixels::Find(texture)) return *readable;
    return {};
}

// Wraps the source art's pixels in a surface without copying them, so the result must be used or
// duplicated before the source can be evicted. Asking through EntryFor also marks the source as
// used.
SurfacePtr TextureCache::SlicedSource(const Art& art) {
    const Slices& s = art.slices;
    Entry& from = EntryFor(art.slicedFrom, s.textureWidth, s.textureHeight);
    PixelView pixels = ReadablePixels(from);
    if (pixels.pixels == nullptr) {
        // The surface was given up to a texture that cannot be read back, so the pixels are made
        // once more.
        Rasterise(ArtFor(art.slicedFrom), from, art.slicedFrom);
        pixels = ReadablePixels(from);
        if (pixels.pixels == nullptr) return nullptr;
    }
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.pixels), pixels.width,
                                                         pixels.height, 32, pixels.pitch * 4, SDL_PIXELFORMAT_ARGB8888));
}

SurfacePtr TextureCache::ComposeSlices(SDL_Surface& source, const Slices& s, int w, int h) {
    SurfacePtr box(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!box) return nullptr;
    // Copies the pixels with their alpha as they are; blending onto the empty box would change
    // them.
    SDL_SetSurfaceBlendMode(&source, SDL_BLENDMODE_NONE);
    // The four cuts along each axis bound three parts. A source 64 wide with texelsX = 16, drawn
    // 200 wide with sides of 16, maps columns of 16, 32 and 16 onto 16, 168 and 16: the corners
    // keep their width and the middle stretches.
    const int fromX[4] = {0, s.texelsX, source.w - s.texelsX, source.w};
    const int fromY[4] = {0, s.texelsY, source.h - s.texelsY, source.h};
    const int toX[4] = {0, s.left, w - s.right, w};
    const int toY[4] = {0, s.top, h - s.bottom, h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect part{fromX[col], fromY[row], fromX[col + 1] - fromX[col], fromY[row + 1] - fromY[row]};
            SDL_Rect to{toX[col], toY[row], toX[col + 1] - toX[col], toY[row + 1] - toY[row]};
            if (part.w <= 0 || part.h <= 0 || to.w <= 0 || to.h <= 0) continue;
            // Equal sizes are copied exactly. Other parts are filtered, with the scaled blit as
            // the fallback when SDL refuses the linear stretch.
            if (part.w == to.w && part.h == to.h) SDL_BlitSurface(&source, &part, box.get(), &to);
            else if (SDL_SoftStretchLinear(&source, &part, box.get(), &to) != 0)
                SDL_BlitScaled(&source, &part, box.get(), &to);
        }
    return box;
}

// Returns an empty raster whenever the composed box is not ready, so the caller needs another way
// to draw until then. An unsteady size is never composed, which spares the cache a new box for
// each frame of a resize.
TextureCache::Raster TextureCache::GetSliced(SDL_Renderer* renderer, const std::string& artName, const Slices& slices,
                                             int width, int height) {
    // The source must keep at least one texel between its cuts, and the borders must fit in the
    // target; otherwise the parts would overlap.
    const bool fits = slices.texelsX >= 0 && slices.texelsY >= 0 && slices.texelsX * 2 < slices.textureWidth &&
                      slices.texelsY * 2 < slices.textureHeight && slices.left >= 0 && slices.right >= 0 &&
                      slices.top >= 0 && slices.bottom >= 0 && slices.left + slices.right <= width &&
                      slices.top + slices.bottom <= height;
    if (!fits) return {};
    // Holds each measure of the cut, so two ways of cutting the same art never share pixels.
    const std::string name = fmt::format("{}#sliced:{}x{}:{}x{}:{},{},{},{}", artName, slices.textureWidth,
                                         slices.textureHeight, slices.texelsX, slices.texelsY, slices.left,
                                         slices.right, slices.top, slices.bottom);
    const std::uint64_t key = SizeKey(width, height);
    auto found = arts.find(name);
    const bool kept = found != arts.end() && found->second->sizes.contains(key);
    if (!kept && !exactSizes) {
        long& asked = slicedAsked[fmt::format("{}@{}x{}", name, width, height)];
        // Asked on frame 40 and again on 41 counts as steady. A second request within one frame
        // does not, nor does one after a gap.
        const bool steady = asked + 1 == frame;
        asked = frame;
        if (!steady) return {};
    }
    if (found == arts.end()) {
        auto art = std::make_unique<Art>();
        art->kind = Art::EKind::Sliced;
        art->slicedFrom = artName;
        art->slices = slices;
        art->size = {width, height};
        found = arts.emplace(name, std::move(art)).first;
    }
    Art& art = *found->second;
    if (!kept && !exactSizes) {
        // Put together on the rasteriser's thread from a copy of the source's pixels.
        if (art.queued.contains(key)) return {};
        // The view points into the cache, which may evict the source while the thread is still
        // working, so the job gets its own copy. Sharing it frees that copy when the last holder
        // of the job lets go.
        SurfacePtr view = SlicedSource(art);
        std::shared_ptr<SDL_Surface> source(view ? SDL_DuplicateSurface(view.get()) : nullptr, SDL_FreeSurface);
        if (!source) return {};
        art.queued.insert(key);
        rasteriser.Queue({name, generation, width, height,
                          [source, slices, width, height] { return ComposeSlices(*source, slices, width, height); }});
        return {};
    }
    // Reached when the size is already kept, or when exact sizes are wanted, in which case
    // EntryFor composes it here and now.
    Entry& entry = EntryFor(name, width, height);
    return {TextureOf(entry, renderer, name), entry.width, entry.height, entry.content, entry.opaque};
}

SDL_Surface* TextureCache::StretchedFromKept(const Art& art, int w, int h) const {
    const Entry* kept = KeptShape(art, w, h);
    if (kept == nullptr) return nullptr;
    const PixelView pixels = ReadablePixels(*kept);
    if (pixels.pixels == nullptr) return nullptr;
    // SDL only reads the pixels it stretches from.
    SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.pixels), pixels.width,
                                                         pixels.height, 32, pixels.pitch * 4, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr stretched = ArtRasteriser::Stretched(std::move(source), w, h);
    // A result of any other size is refused, and Rasterise then reads the SVG instead. release()
    // hands the surface to the caller, who has to free it.
    return stretched && stretched->w == w && stretched->h == h ? stretched.release() : nullptr;
}

// The cache still owns the surface: it lasts until the entry is evicted or cleared, and the caller
// must not free it.
SDL_Surface* TextureCache::GetSurface(const std::string& artName, int widthPx, int heightPx) {
    Entry& entry = EntryFor(artName, widthPx, heightPx);
    // Set for good, so a texture made later no longer takes the pixels away. If one already has,
    // they are rasterised again below.
    entry.keepPixels = true;
    if (!entry.surface) Rasterise(ArtFor(artName), entry, artName);
    return entry.surface.get();
}

// Only looks: unlike EntryFor it loads nothing and does not mark the entry as used, so it can be
// asked each frame without keeping art alive.
bool TextureCache::KnownOpaque(const std::string& artName, int widthPx, int heightPx) const {
    const auto art = arts.find(artName);
    if (art == arts.end()) return false;
    const auto entry = art->second->sizes.find(SizeKey(std::max(widthPx, 1), std::max(heightPx, 1)));
    return entry != art->second->sizes.end() && entry->second->opaque;
}

bool TextureCache::HasOpaqueRaster(const std::string& artName) const {
    const auto art = arts.find(artName);
    return art != arts.end() && art->second->opaqueSeen;
}

SDL_Texture* TextureCache::Get(SDL_Renderer* renderer, const std::string& artName, int widthPx, int heightPx) {
    return TextureOf(EntryFor(artName, widthPx, heightPx), renderer, artName);
}

TextureCache::Entry& TextureCache::PacedEntryFor(const std::string& artName, int widthPx, int heightPx) {
    const int w = std::max(widthPx, 1);
    const int h = std::max(heightPx, 1);
    Art& art = ArtFor(artName);
    const std::uint64_t key = SizeKey(w, h);
    // The first size of an art has nothing to stand in for it, so it is made at once, however much
    // this frame has already done.
    if (exactSizes || art.sizes.empty() || art.sizes.contains(key)) return EntryFor(artName, w, h);
    // A squash stretched from a kept shape is quick; any other new size of an SVG is rasterised on
    // the rasteriser's thread, the nearest kept size standing in until it is done.
    if (art.kind == Art::EKind::Svg && KeptShape(art, w, h) == nullptr) {
        // The insert fails when this size is already waiting, so one job serves all requests until
        // it is done.
        if (art.queued.insert(key).second)
            rasteriser.Queue({artName, generation, w, h, [svg = art.svg, w, h] { return ArtRasteriser::Rasterise(*svg, w, h); }});
        return Nearest(art, w, h);
    }
    // Checked before the work, so the last rasterisation of a frame may go over the limit.
    if (pixelsThisFrame >= pacedPixelsPerFrame) return Nearest(art, w, h);
    return EntryFor(artName, w, h);
}

// Needs at least one kept size, which PacedEntryFor makes sure of. The entry returned may differ
// in size from the request, so callers have to read its width and height.
TextureCache::Entry& TextureCache::Nearest(Art& art, int w, int h) {
    Entry* nearest = nullptr;
    int nearestDistance = 0;
    for (auto& [key, entry] : art.sizes) {
        // The two sides' differences added up: for 100x100, a kept 80x90 is 30 away and wins over
        // 120x125 at 45.
        const int distance = std::abs(entry->width - w) + std::abs(entry->height - h);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = entry.get();
            nearestDistance = distance;
        }
    }
    nearest->lastUsed = frame;
    return *nearest;
}

void TextureCache::AdoptRasterised() {
    for (ArtRasteriser::Done& done : rasteriser.TakeDone()) {
        const ArtRasteriser::Job& job = done.job;
        const auto found = arts.find(job.artName);
        if (job.generation != generation || found == arts.end()) continue;  // the art was read again since
        Art& art = *found->second;
        const std::uint64_t key = SizeKey(job.width, job.height);
        // Cleared before the slot is looked at, so the size can be queued again should it be
        // evicted later.
        art.queued.erase(key);
        auto& slot = art.sizes[key];
        if (slot) continue;  // rasterised here meanwhile
        slot = std::make_unique<Entry>();
        slot->width = job.width;
        slot->height = job.height;
        slot->lastUsed = frame;
        ++surfaceCount;
        Adopt(art, *slot, std::move(done.result), job.artName);
    }
}

// Waits until the thread has nothing left, then takes in the results, so sizes queued before the
// call are ready after it.
void TextureCache::FinishRasterising() {
    rasteriser.WaitIdle();
    AdoptRasterised();
}

SDL_Texture* TextureCache::GetPaced(SDL_Renderer* renderer, const std::string& artName, int widthPx, int heightPx) {
    return TextureOf(PacedEntryFor(artName, widthPx, heightPx), renderer, artName);
}

// Gives the raster to draw and the colour still to apply. When a tinted copy is handed out the
// colour is set to white, as the tint is already in the pixels; otherwise it is left as it was.
TextureCache::Raster TextureCache::GetTinted(SDL_Renderer* renderer, const std::string& artName, int widthPx,
                                             int heightPx, SDL_Color& color) {
    Entry& entry = PacedEntryFor(artName, widthPx, heightPx);
    Raster raster{TextureOf(entry, renderer, artName), entry.width, entry.height, entry.content, entry.opaque};
    const std::uint32_t packed = TintKey(color);
    if (raster.texture == nullptr || packed == 0xFFFFFFFFu) return raster;
    TintedTexture* seen = nullptr;
    auto& tints = entry.tints;
    for (std::size_t i = 0; i < tints.size();) {
        TintedTexture& t = tints[i];
        if (t.renderer == renderer && t.color == packed) {
            seen = &t;
            break;
        }
        // Colours of a fade are seen once each; they go as soon as they are stale.
        if (t.texture == nullptr && t.lastUsed + 1 < frame) {
            // The last record moves into the gap and i stays put, so the moved one is checked as
            // well.
            t = tints.back();
            tints.pop_back();
            continue;
        }
        ++i;
    }
    if (seen == nullptr) {
        // First sighting: drawn with the plain art this time. If this is frame 10, a request on
        // frame 11 may make the copy.
        entry.tints.push_back({renderer, packed, nullptr, frame});
        return raster;
    }
    // A colour is steady once it is asked for again on the next frame; copies are paced like rasterisations.
    if (seen->texture == nullptr && seen->lastUsed + 1 == frame && pixelsThisFrame < pacedPixelsPerFrame)
        seen->texture = TintedCopy(entry, renderer, raster.texture, color);
    if (seen->texture == nullptr) {
        // Seen on this frame already, or again after a gap: it counts from now.
        seen->lastUsed = frame;
        return raster;
    }
    seen->lastUsed = frame;
    raster.texture = seen->texture;
    // An opaque art under a translucent tint is no longer opaque, so it must not be drawn as if it
    // hid what lies below.
    raster.opaque = entry.opaque && color.a == 0xFF;
    color = SDL_Color{0xFF, 0xFF, 0xFF, 0xFF};
    return raster;
}

// Null when the source's pixels cannot be read or no texture can be made; GetTinted then goes on
// drawing the plain art with the colour. A copy made is charged both to this frame's work and to
// the budget.
SDL_Texture* TextureCache::TintedCopy(Entry& entry, SDL_Renderer* renderer, SDL_Texture* source, SDL_Color color) {
    const PixelView* pixels = TexturePixels::Find(source);
    if (pixels == nullptr) return nullptr;
    SDL_Texture* copy = TexturePixels::Create(renderer, entry.width, entry.height, [pixels, color](std::uint32_t* to, int pitch) {
        SoftwareBlitter::Tint(*pixels, to, pitch, color);
    });
    if (copy == nullptr) return nullptr;
    pixelsThisFrame += static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height);
    keptBytes += entry.Bytes();
    return copy;
}

// Finds this renderer's texture or makes it from the surface. A second renderer may come after the
// first texture took the pixels, and they are then rasterised again.
SDL_Texture* TextureCache::TextureOf(Entry& entry, SDL_Renderer* renderer, const std::string& artName) {
    for (auto& [owner, texture] : entry.textures)
        if (owner == renderer) return texture;
    if (renderer == nullptr) return nullptr;
    if (!entry.surface) Rasterise(ArtFor(artName), entry, artName);
    if (!entry.surface) return nullptr;
    SDL_Texture* texture = TexturePixels::Create(renderer, *entry.surface);
    if (texture == nullptr) {
        Log::Error("Art '{}': cannot make a texture ({})", artName, SDL_GetError());
        return nullptr;
    }
    entry.textures.emplace_back(renderer, texture);
    // Counted up for the texture, then down again if the surface goes, so handing the pixels over
    // leaves the total unchanged.
    keptBytes += entry.Bytes();
    // The texture holds the pixels now; only effects read them again.
    if (!entry.keepPixels) {
        entry.surface.reset();
        keptBytes -= std::min(keptBytes, entry.Bytes());
    }
    return texture;
}

float TextureCache::NaturalAspect(const std::string& artName) {
    const SDL_Point size = NaturalSize(artName);
    return static_cast<float>(size.x) / static_cast<float>(size.y);
}

SDL_Point TextureCache::NaturalSize(const std::string& artName) {
    const Art& art = ArtFor(artName);
    // The built-in shapes keep the default size too, since no file gives them another.
    return art.kind == Art::EKind::Missing ? SDL_Point{placeholderSize, placeholderSize} : art.size;
}

// The first question about a name reads its file and may log a warning, as any other request
// would.
bool TextureCache::Exists(const std::string& artName) { return ArtFor(artName).kind != Art::EKind::Missing; }

}  // namespace moo
