#pragma once
// The one store of a render system's textures. Every texture the game makes for drawing is a kind
// of entry here: art rasterised at a pixel size (from the ArtLibrary; nine-slice boxes put
// together at their size are art of their own), the tinted, turned and effect copies of a
// rasterisation (kept beside it and gone with it), and label renderings. They share one budget,
// one eviction rule and one end-of-frame step. The store is made and destroyed with its
// RenderSystem, for that system's SDL renderer: when it goes, every texture goes, before the
// renderer does; a label still holding a rendering then holds an empty one.
//
// The pixels of a rasterisation go once a texture holds them, unless an effect that reworks them
// (dissolve, rim) has asked for them. No frame waits for the rasteriser: a new size of art that
// changes size is made on the ArtRasteriser's thread, the nearest kept size drawn meanwhile.
//
// Eviction, the one rule: every entry notes the frame it was last used. At the end of a frame an
// entry goes when it has been unused for longer than its kind is kept (tinted copies, turned copies,
// effect looks and label renderings; a rasterisation stays), and while the store holds more than
// its budget, entries unused for two frames go oldest first, a few a frame, down to three quarters
// of the budget. Pinned art (warmed for a hidden screen) and a rendering a label shows stay.

#include "platform/render/ArtLibrary.h"
#include "platform/render/ArtRasteriser.h"
#include "platform/render/NineSlice.h"
#include "platform/render/TexturePixels.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace moo {

class Material;

/// A label's rendering as the store keeps it; what a label lays out derives from it.
struct StoredLabel {
    /// Null when there is nothing to show, and once the store has let the rendering go.
    SDL_Texture* texture = nullptr;
    SDL_Point imageSize{0, 0};
    /// The store has let it go: a label holding it renders again.
    bool released = false;
    virtual ~StoredLabel() = default;
};

class TextureStore {
public:
    enum class EKind { Art, Tinted, Turned, Effect, Label };
    static constexpr std::size_t kindCount = 5;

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
    using Slices = NineSlice::Slices;

    /// Textures for `renderer` (null: none are made) of art from `library`.
    explicit TextureStore(SDL_Renderer* renderer, ArtLibrary& library = ArtLibrary::Instance());
    /// Destroys every texture it made.
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }
    ArtLibrary& Library() const { return library; }

    /// The art at this pixel size (sizes below 1 count as 1); null only when SDL cannot make a texture.
    SDL_Texture* Get(const std::string& artName, int widthPx, int heightPx);
    /// As Get, for art that changes size while it is drawn (a squash, a zoom): a size not kept yet
    /// is drawn from the nearest kept one, scaled, until it is rasterised: an SVG's on the
    /// rasteriser's thread (kept from the end of the frame it is done by), any other art on a
    /// frame that has not yet rasterised its share. The first size of an art is rasterised at once.
    SDL_Texture* GetPaced(const std::string& artName, int widthPx, int heightPx);
    /// Pixels a frame makes here for GetPaced and tinted copies before it falls back to kept ones.
    static constexpr std::size_t pacedPixelsPerFrame = 64u * 1024u;
    /// GetPaced as a raster, for a quad drawn in `color` on the software back end: once the art has
    /// been asked for in the same colour on the frame before, the texture is a copy tinted by it
    /// and `color` becomes opaque white (TintedCopies).
    Raster GetTinted(const std::string& artName, int widthPx, int heightPx, SDL_Color& color);
    /// The art cut in nine and put together at width by height (NineSlice), on the rasteriser's
    /// thread, once it is asked for at the same size on two frames running. Until it is kept, and
    /// when the cuts do not fit the box, the texture is null and the caller draws the nine parts.
    /// With exact sizes it is put together at once.
    Raster GetSliced(const std::string& artName, const Slices& slices, int width, int height);
    /// The raster (from GetTinted: `look` is its tint's key, 0 for the plain art) turned by the
    /// step, in a texture of its bounding box whose size goes to outWidth/outHeight (TurnedCopies).
    SDL_Texture* GetTurned(const std::string& artName, const Raster& raster, std::uint32_t look, bool flipX, bool flipY,
                           int step, int& outWidth, int& outHeight);
    /// The art at this size with the material's dissolve and rim (EffectLooks); null when the
    /// dissolve has eaten all of it.
    SDL_Texture* GetEffect(const std::string& artName, int widthPx, int heightPx, const Material& material);
    /// The label rendering kept under `key`, else the one `render` makes, kept from then on.
    std::shared_ptr<const StoredLabel> Label(const std::string& key,
                                             const std::function<std::shared_ptr<StoredLabel>()>& render);
    /// The rasterised pixels (ARGB8888) at this size. Asking keeps them beside the texture from
    /// then on (they are made again when they were released).
    SDL_Surface* GetSurface(const std::string& artName, int widthPx, int heightPx);
    /// Whether the art is kept at this size and every pixel of it is opaque (asks for nothing).
    bool KnownOpaque(const std::string& artName, int widthPx, int heightPx) const;
    /// Whether any kept size of the art is opaque (asks for nothing): KnownOpaque's cheap first test.
    bool HasOpaqueRaster(const std::string& artName) const;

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

    /// Marks the end of a frame: the sizes the rasteriser's thread has made are kept, and entries
    /// go by the eviction rule. The render system calls it.
    void EndFrame();
    /// Bytes of every kind of entry (pixels, textures, masks) before old entries are dropped,
    /// evictionsPerFrame a frame, until three quarters are left.
    void SetBudgetBytes(std::size_t bytes) { budgetBytes = bytes; }
    static constexpr std::size_t defaultBudgetBytes = 48u << 20;
    static constexpr std::size_t evictionsPerFrame = 16;
    /// Frames a label rendering no label shows is kept unused.
    static constexpr long labelKeepFrames = 600;
    /// Counts every texture made or let go: a picture drawn with the same textures in the same
    /// places is the same picture only while this stays (RenderContext::Signature).
    std::uint64_t Changes() const { return changes; }
    std::size_t KeptBytes() const;
    std::size_t KeptBytes(EKind kind) const { return keptBytes[static_cast<std::size_t>(kind)]; }
    /// Entries of a kind that hold a texture, for tests and the benchmark.
    std::size_t Count(EKind kind) const;
    /// Rasterisations kept.
    std::size_t SurfaceCount() const { return surfaceCount; }
    /// Rasterisations whose pixels are still held beside their textures.
    std::size_t PixelCount() const;

    /// Drops every entry (content reload, tests).
    void Clear();

private:
    struct Art;
    struct Entry;
    struct LabelEntry {
        std::shared_ptr<StoredLabel> rendering;
        std::size_t bytes = 0;
        long lastUsed = 0;
    };

    /// Starts again when the library has read its art again.
    void FollowLibrary();
    Art& ArtFor(const std::string& artName);
    /// The entry, marked used on this frame (and pinned while pinning).
    Entry& Used(Entry& entry) const;
    Entry& EntryFor(const std::string& artName, int widthPx, int heightPx);
    /// The kept entry at this size, or else the nearest kept one while the size is made on the
    /// rasteriser's thread (an SVG) or waits for a frame with room (other art).
    Entry& PacedEntryFor(const std::string& artName, int widthPx, int heightPx);
    /// The kept size nearest to this one; the art has one at least.
    Entry& Nearest(Art& art, int w, int h);
    /// Rasterises the entry's pixels (again, when they were released).
    void Rasterise(Art& art, Entry& entry, const std::string& artName);
    /// Gives the entry these pixels; failed ones (`error` says why) make the art a placeholder from then on.
    void Adopt(Art& art, Entry& entry, Rasterised pixels, const std::string& artName, const std::string& error);
    /// Keeps the sizes the rasteriser's thread has finished.
    void AdoptRasterised();
    /// The kept rasterisation at the size the rasteriser makes for this box, when the box has
    /// another shape than the art's own (a squash); null otherwise.
    const Entry* KeptShape(const Art& art, int w, int h) const;
    /// The pixels of a kept rasterisation, beside it or in a readable texture; null pixels when neither.
    static PixelView ReadablePixels(const Entry& entry);
    /// A view of the raster a nine-slice art is cut from (rasterised when its pixels are gone).
    SurfacePtr SlicedSource(const Art& art);
    /// An SVG's art in a box of another shape than its own (a squash) stretched from its kept
    /// rasterisation at the shape's size; null when none is kept.
    SurfacePtr StretchedFromKept(const Art& art, int w, int h) const;
    SDL_Texture* TextureOf(Entry& entry, const std::string& artName);
    SDL_Surface* SurfaceOf(Entry& entry, const std::string& artName);
    Raster RasterOf(Entry& entry, const std::string& artName);

    /// The eviction rule's two parts: kinds kept for a while, and the budget.
    void DropStale();
    void KeepToBudget();
    /// Takes an entry's bytes, its copies' too, off the count before it goes.
    void Forget(const Entry& entry);
    void Add(EKind kind, std::size_t bytes) {
        keptBytes[static_cast<std::size_t>(kind)] += bytes;
        if (bytes > 0) ++changes;
    }
    void Remove(EKind kind, std::size_t bytes);

    SDL_Renderer* renderer;
    ArtLibrary& library;
    std::uint64_t libraryGeneration;
    // Looked up by const std::string&, so a hit allocates nothing.
    std::unordered_map<std::string, std::unique_ptr<Art>> arts;
    std::unordered_map<std::string, LabelEntry> labels;
    std::size_t surfaceCount = 0;
    // Bumped on every Clear: what the rasteriser's thread made before it is not kept.
    std::uint64_t generation = 0;
    std::array<std::size_t, kindCount> keptBytes{};
    std::uint64_t changes = 0;
    std::size_t budgetBytes = defaultBudgetBytes;
    bool evicting = false;  // over the budget, and not yet down to three quarters of it
    long frame = 0;
    std::size_t pixelsThisFrame = 0;
    bool exactSizes = false;
    bool pinning = false;
    NineSlice slicing;
    // Last, so that its thread stops first.
    ArtRasteriser rasteriser;
};

}  // namespace moo
