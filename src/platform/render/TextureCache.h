#pragma once
// Art from content/art rasterised once per pixel size and kept as textures per SDL renderer. The
// pixels themselves go once a texture holds them, unless an effect that reworks them (dissolve,
// rim) has asked for them. Art names are paths below the art folder without extension: "cow/body"
// reads content/art/cow/body.svg (or .png).
// A missing or unreadable file is logged once and drawn as a magenta placeholder.
// Built-in names: "#white" (an opaque white box), "#circle" (a smooth white disc) and
// "#rounded/R" (a smooth white box with corners rounded by R pixels: RoundedName).
// For the software back end it also keeps tinted copies of art whose tint holds from frame to
// frame: SDL's colour-modulated blitter costs several times a plain blend.

#include "platform/render/ArtRasteriser.h"
#include "platform/render/TexturePixels.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace moo {

class TextureCache {
public:
    /// One rasterisation as a draw needs it.
    struct Raster {
        SDL_Texture* texture = nullptr;
        /// The texture's size in pixels.
        int width = 0;
        int height = 0;
        /// The part of the texture with any colour in it; outside it every pixel is transparent.
        SDL_Rect content{0, 0, 0, 0};
        /// Every pixel is fully opaque: drawn untinted in alpha it needs no blending.
        bool opaque = false;
    };

    /// The one cache of the program; textures are kept per SDL renderer.
    static TextureCache& Instance();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The art at this pixel size (sizes below 1 count as 1); null only when SDL cannot make a texture.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& artName, int widthPx, int heightPx);
    /// As Get, for art that changes size while it is drawn (a squash, a zoom): a size not kept yet
    /// is drawn from the nearest kept one, scaled, until it is rasterised: an SVG's on the
    /// rasteriser's thread (kept from the end of the frame it is done by), any other art on a
    /// frame that has not yet rasterised its share. The first size of an art is rasterised at once.
    SDL_Texture* GetPaced(SDL_Renderer* renderer, const std::string& artName, int widthPx, int heightPx);
    /// Pixels a frame rasterises here for GetPaced before it falls back to kept sizes.
    static constexpr std::size_t pacedPixelsPerFrame = 64u * 1024u;
    /// As GetPaced, for a quad drawn in `color` on the software back end: once the art has been
    /// asked for in the same colour on the frame before, the texture is a copy tinted by it and
    /// `color` becomes opaque white. A colour that changes every frame (a fade) keeps SDL's
    /// modulation. Copies are made at the paced rate and go when unused for a while.
    Raster GetTinted(SDL_Renderer* renderer, const std::string& artName, int widthPx, int heightPx, SDL_Color& color);
    /// How a nine-slice box is cut: the raster of the art its parts come from, the border in that
    /// raster's texels, and the border of the box drawn, in pixels.
    struct Slices {
        int textureWidth = 0;
        int textureHeight = 0;
        int texelsX = 0;
        int texelsY = 0;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };
    /// The art cut in nine and put together at width by height (corners at their border's size,
    /// edges and middle stretched), for the software back end to blit in one piece instead of
    /// scaling nine. A box is put together, on the rasteriser's thread, once it is asked for at the
    /// same size on two frames running: one that grows in a pop would be made anew every frame.
    /// Until it is kept, and when the cuts do not fit the box, the texture is null and the caller
    /// draws the nine parts. With exact sizes it is put together at once.
    Raster GetSliced(SDL_Renderer* renderer, const std::string& artName, const Slices& slices, int width, int height);
    /// The key of a tint: alpha, red, green, blue from the top byte down.
    static std::uint32_t TintKey(SDL_Color color);
    /// Frames a tinted copy is kept unused.
    static constexpr long tintKeepFrames = 90;
    /// The rasterised pixels (ARGB8888) at this size. Asking keeps them beside the texture from
    /// then on (they are made again when they were released).
    SDL_Surface* GetSurface(const std::string& artName, int widthPx, int heightPx);
    /// Whether the art is kept at this size and every pixel of it is opaque (asks for nothing).
    bool KnownOpaque(const std::string& artName, int widthPx, int heightPx) const;
    /// Whether any kept size of the art is opaque (asks for nothing): KnownOpaque's cheap first test.
    bool HasOpaqueRaster(const std::string& artName) const;
    /// Width over height of the art as drawn by its author; 1 for a missing file.
    float NaturalAspect(const std::string& artName);
    /// The art's own size in pixels (an SVG's width and height); 64x64 for a missing file.
    SDL_Point NaturalSize(const std::string& artName);
    /// Whether the art exists and reads; false means the placeholder is drawn.
    bool Exists(const std::string& artName);

    /// The built-in art of a white box with corners rounded by this many pixels.
    static std::string RoundedName(int radiusPx) { return std::string(roundedPrefix) + std::to_string(radiusPx); }
    static constexpr std::string_view roundedPrefix = "#rounded/";

    /// A pixel size rounded up to a few steps per octave, so that smoothly changing sizes
    /// (tweens, zooms) reuse a handful of rasterisations.
    static int BucketSize(int px);
    /// Exact sizes up to 128 px and 32 steps per octave above: for the software back end, which
    /// blits art drawn at its rasterised size several times faster than scaled art, and draws it
    /// at the bucket's size (at most a thirty-second larger than asked).
    static int FineBucketSize(int px);

    /// Where art names are looked up; defaults to content/art.
    void SetArtFolder(std::filesystem::path folder);
    const std::filesystem::path& ArtFolder() const { return artFolder; }

    /// While set, GetPaced and GetTinted rasterise every size at once, as Get does: a scene's
    /// preparation, and a screenshot, which shows the art as it is meant to look.
    void SetExactSizes(bool exact) { exactSizes = exact; }
    /// While set, every size asked for is kept however long it goes unused: the art of screens
    /// warmed while hidden (the menu, the end screens), which would otherwise be dropped during a
    /// level and rasterised again in the frame they show in.
    void SetPinning(bool pin) { pinning = pin; }
    /// Waits for the rasteriser's thread and keeps what it made.
    void FinishRasterising();
    /// Sizes queued for the rasteriser's thread and not kept yet.
    std::size_t RasterisingCount() const { return rasteriser.Pending(); }

    /// Marks the end of a frame: the sizes the rasteriser's thread has made are kept;
    /// rasterisations unused for a while go once the kept ones pass the memory budget. The render
    /// system calls it.
    void EndFrame();
    /// Bytes of pixels kept (surfaces, textures and tinted copies) before old ones are dropped,
    /// evictionsPerFrame a frame, until three quarters are left; 40 MB unless set.
    void SetBudgetBytes(std::size_t bytes) { budgetBytes = bytes; }
    static constexpr std::size_t evictionsPerFrame = 16;
    std::size_t KeptBytes() const { return keptBytes; }

    /// Drops the textures made for a renderer (call before destroying it).
    void ForgetRenderer(SDL_Renderer* renderer);
    /// Drops every texture and surface (content reload, tests).
    void Clear();
    /// Grows on every Clear, so that caches built from these pixels know to start again.
    std::uint64_t Generation() const { return generation; }
    /// Rasterisations kept, for tests and the benchmark.
    std::size_t SurfaceCount() const;
    /// Rasterisations whose pixels are still held beside their textures.
    std::size_t PixelCount() const;
    /// Tinted copies kept.
    std::size_t TintedCount() const;

private:
    struct Art;
    struct Entry;

    Art& ArtFor(const std::string& artName);
    Entry& EntryFor(const std::string& artName, int widthPx, int heightPx);
    /// The kept entry at this size, or else the nearest kept one while the size is made on the
    /// rasteriser's thread (an SVG) or waits for a frame with room (other art).
    Entry& PacedEntryFor(const std::string& artName, int widthPx, int heightPx);
    /// The kept size nearest to this one; the art has one at least.
    Entry& Nearest(Art& art, int w, int h);
    /// Rasterises the entry's pixels (again, when they were released).
    void Rasterise(Art& art, Entry& entry, const std::string& artName);
    /// Gives the entry these pixels; failed ones make the art a placeholder from then on.
    void Adopt(Art& art, Entry& entry, Rasterised pixels, const std::string& artName);
    /// Keeps the sizes the rasteriser's thread has finished.
    void AdoptRasterised();
    /// The kept rasterisation at the size the rasteriser makes for this box, when the box has
    /// another shape than the art's own (a squash); null otherwise.
    const Entry* KeptShape(const Art& art, int w, int h) const;
    /// The pixels of a kept rasterisation, beside it or in a readable texture; null pixels when neither.
    static PixelView ReadablePixels(const Entry& entry);
    /// A view of the raster a nine-slice art is cut from (rasterised when its pixels are gone).
    SurfacePtr SlicedSource(const Art& art);
    /// The box put together from the source's pixels; safe on any thread.
    static SurfacePtr ComposeSlices(SDL_Surface& source, const Slices& slices, int w, int h);
    /// An SVG's art in a box of another shape than its own (a squash) stretched from its kept
    /// rasterisation at the shape's size, for the caller to own; null when none is kept.
    SDL_Surface* StretchedFromKept(const Art& art, int w, int h) const;
    SDL_Texture* TextureOf(Entry& entry, SDL_Renderer* renderer, const std::string& artName);
    SDL_Texture* TintedCopy(Entry& entry, SDL_Renderer* renderer, SDL_Texture* source, SDL_Color color);
    void DropStaleTints();

    std::filesystem::path artFolder;
    // Looked up by const std::string&, so a cache hit allocates nothing.
    std::unordered_map<std::string, std::unique_ptr<Art>> arts;
    std::size_t surfaceCount = 0;
    std::uint64_t generation = 0;
    std::size_t keptBytes = 0;
    std::size_t budgetBytes = 40u << 20;
    bool evicting = false;  // over the budget, and not yet down to three quarters of it
    long frame = 0;
    std::size_t pixelsThisFrame = 0;
    bool exactSizes = false;
    bool pinning = false;
    // Nine-slice boxes by cuts and size, with the frame each was last asked for.
    std::unordered_map<std::string, long> slicedAsked;
    // Last, so that its thread stops first.
    ArtRasteriser rasteriser;
};

}  // namespace moo
