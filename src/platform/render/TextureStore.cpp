/*
 * Keeps art at each size asked for, with its tinted, turned and effect copies and the rendered
 * labels, within a byte budget. A request finds the Art by name and the Entry by size, rasterises
 * a surface if there is none, and makes the texture when it is first wanted. Some new sizes are
 * made on the rasteriser's thread and taken in by EndFrame, which then sweeps unused copies and
 * evicts the oldest entries. Add and Remove must match every gain and loss of pixels, or the
 * budget drifts. A change of the library's generation empties the art, so FollowLibrary has to run
 * before references are taken.
 */
#include "platform/render/TextureStore.h"

#include "platform/core/Log.h"
#include "platform/render/BuiltInArt.h"
#include "platform/render/EffectLooks.h"
#include "platform/render/Material.h"
#include "platform/render/TintedCopies.h"
#include "platform/render/TurnedCopies.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace moo {

namespace {

// Width goes in the upper half and height in the lower: 2x3 gives 0x0000000200000003. The inner
// casts keep a negative height from spreading its sign bits over the width.
std::uint64_t SizeKey(int w, int h) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)) << 32) | static_cast<std::uint32_t>(h);
}

// The time-kept kinds are looked at every this many frames.
constexpr long sweepFrames = 30;

}  // namespace

// One art at one size. It owns its texture, hence no copying: two entries would destroy the same
// one. Destroying an entry leaves the byte totals as they were, so Forget comes first when a
// single entry is evicted. `Bytes` is the size of one copy of the pixels, and surface and texture
// count separately.
struct TextureStore::Entry {
    int width = 0;
    int height = 0;
    SurfacePtr surface;  // until the texture holds the pixels, or for good once an effect asked
    bool keepPixels = false;
    SDL_Rect content{0, 0, 0, 0};
    bool opaque = false;
    long lastUsed = 0;
    bool pinned = false;  // warmed for a hidden screen: kept however long it is unused
    SDL_Texture* texture = nullptr;
    TintedCopies tints;
    TurnedCopies turned;
    EffectLooks effects;
    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() { TexturePixels::Destroy(texture); }
    std::size_t Bytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u; }
};

// Everything kept under one name. Either `source` is set, or the box is described by `slicedFrom`
// and `slices`. `source` points at something the library holds, which is why a new library
// generation discards the Art as a whole.
struct TextureStore::Art {
    /// What the art is read from; null for a nine-slice box.
    const ArtLibrary::Source* source = nullptr;
    // A nine-slice box: the art cut, and where.
    std::string slicedFrom;
    Slices slices;
    SDL_Point size{ArtLibrary::placeholderSize, ArtLibrary::placeholderSize};
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> sizes;
    std::unordered_set<std::uint64_t> queued;  // sizes on the rasteriser's thread
    // Stays true for the Art's life, even after the opaque size itself was evicted.
    bool opaqueSeen = false;                   // some rasterisation had no transparent pixel

    bool IsSvg() const { return source != nullptr && source->kind == ArtLibrary::EKind::Svg; }
    bool IsMissing() const { return source != nullptr && source->kind == ArtLibrary::EKind::Missing; }
};

TextureStore::TextureStore(SDL_Renderer* sdlRenderer, ArtLibrary& artLibrary)
    : renderer(sdlRenderer), library(artLibrary), libraryGeneration(artLibrary.Generation()) {}

TextureStore::~TextureStore() { Clear(); }

// Empties everything, labels included. Label renderings are shared and can outlive the map, so
// their textures are destroyed and nulled here instead of being left to the last holder.
void TextureStore::Clear() {
    arts.clear();
    for (auto& [key, label] : labels) {
        // A label may still hold the rendering; it holds an empty one from now on.
        TexturePixels::Destroy(label.rendering->texture);
        label.rendering->texture = nullptr;
        label.rendering->released = true;
    }
    labels.clear();
    surfaceCount = 0;
    keptBytes = {};
    ++changes;
    // Jobs still on the rasteriser's thread carry the old number, and AdoptRasterised turns their
    // results away.
    ++generation;
}

// Drops all art once the library has a new generation. Any Art or Entry reference taken before
// this call may be dead after it.
void TextureStore::FollowLibrary() {
    if (library.Generation() == libraryGeneration) return;
    libraryGeneration = library.Generation();
    // Labels are drawn from fonts, not art: they stay.
    arts.clear();
    surfaceCount = 0;
    for (EKind kind : {EKind::Art, EKind::Tinted, EKind::Turned, EKind::Effect})
        keptBytes[static_cast<std::size_t>(kind)] = 0;
    // Results queued for the old art must not land in a new Art of the same name.
    ++generation;
}

std::size_t TextureStore::KeptBytes() const {
    std::size_t total = 0;
    for (std::size_t bytes : keptBytes) total += bytes;
    return total;
}

// Clamped at zero, because an unsigned total would wrap to a huge number and set off eviction
// without end.
void TextureStore::Remove(EKind kind, std::size_t bytes) {
    std::size_t& kept = keptBytes[static_cast<std::size_t>(kind)];
    kept -= std::min(kept, bytes);
    if (bytes > 0) ++changes;
}

// Art counts textures, not entries: a size that has only its surface so far adds nothing here but
// shows up in PixelCount.
std::size_t TextureStore::Count(EKind kind) const {
    if (kind == EKind::Label) {
        std::size_t n = 0;
        for (const auto& [key, label] : labels) n += label.rendering->texture != nullptr ? 1u : 0u;
        return n;
    }
    std::size_t n = 0;
    for (const auto& [name, art] : arts)
        for (const auto& [key, entry] : art->sizes) {
            switch (kind) {
                case EKind::Art:
                    n += entry->texture != nullptr ? 1u : 0u;
                    break;
                case EKind::Tinted:
                    n += entry->tints.Count();
                    break;
                case EKind::Turned:
                    n += entry->turned.Count();
                    break;
                case EKind::Effect:
                    n += entry->effects.Count();
                    break;
                case EKind::Label:
                    break;
            }
        }
    return n;
}

std::size_t TextureStore::PixelCount() const {
    std::size_t n = 0;
    for (const auto& [name, art] : arts)
        for (const auto& [key, entry] : art->sizes) n += entry->surface ? 1u : 0u;
    return n;
}

// Gives back all the bytes an entry accounts for, and so must run while the entry still has its
// copies. A 100x50 entry holding both surface and texture returns 2 x 20,000 bytes for Art alone.
void TextureStore::Forget(const Entry& entry) {
    Remove(EKind::Art, entry.Bytes() * ((entry.surface ? 1u : 0u) + (entry.texture != nullptr ? 1u : 0u)));
    Remove(EKind::Tinted, entry.Bytes() * entry.tints.Count());
    Remove(EKind::Turned, entry.turned.Bytes());
    Remove(EKind::Effect, entry.effects.Bytes());
}

// The order matters: following the library first lets AdoptRasterised refuse results for art that
// was read again, and the budget comes last, when adopted pixels are counted and stale copies are
// already gone.
void TextureStore::EndFrame() {
    FollowLibrary();
    AdoptRasterised();
    ++frame;
    pixelsThisFrame = 0;
    if (frame % sweepFrames == 0) {
        DropStale();
        slicing.DropUnasked(frame);
    }
    KeepToBudget();
}

// Drops unused copies and labels, not the entries themselves, which only the budget evicts. The
// tints report how many went and are multiplied by the entry's size; the turned copies and effects
// report bytes.
void TextureStore::DropStale() {
    for (auto& [name, art] : arts)
        for (auto& [key, entry] : art->sizes) {
            Remove(EKind::Tinted, entry->Bytes() * entry->tints.DropStale(frame));
            Remove(EKind::Turned, entry->turned.DropStale(frame));
            Remove(EKind::Effect, entry->effects.DropStale(frame));
        }
    std::erase_if(labels, [this](const auto& item) {
        const LabelEntry& label = item.second;
        // A label that shows it holds it too.
        if (label.rendering.use_count() > 1 || label.lastUsed + labelKeepFrames >= frame) return false;
        TexturePixels::Destroy(label.rendering->texture);
        Remove(EKind::Label, label.bytes);
        return true;
    });
}

// Works with two thresholds so that it does not start and stop around one. With a budget of 400
// bytes, eviction begins at 401 and goes on over the following frames until 300 are left.
void TextureStore::KeepToBudget() {
    evicting = evicting || KeptBytes() > budgetBytes;
    if (!evicting) return;
    // Oldest first, down to three quarters of the budget; anything used in the last two frames
    // stays. A few a frame: freeing a hundred at once held a frame for 2 to 3 ms.
    struct Candidate {
        long lastUsed;
        Art* art;               // null for a label
        std::uint64_t sizeKey;  // the art's size
        const std::string* label;
    };
    std::vector<Candidate> candidates;
    for (auto& [name, art] : arts)
        for (auto& [key, entry] : art->sizes)
            if (entry->lastUsed + 2 < frame && !entry->pinned)
                candidates.push_back({entry->lastUsed, art.get(), key, nullptr});
    for (auto& [key, label] : labels)
        if (label.rendering.use_count() == 1 && label.lastUsed + 2 < frame)
            candidates.push_back({label.lastUsed, nullptr, 0, &key});
    const auto oldest =
        candidates.begin() + static_cast<std::ptrdiff_t>(std::min(candidates.size(), evictionsPerFrame));
    // Just the few that can go this frame need to be in order; sorting all candidates would be
    // wasted.
    std::partial_sort(candidates.begin(), oldest, candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (auto it = candidates.begin(); it != oldest && KeptBytes() > budgetBytes / 4 * 3; ++it) {
        if (it->art == nullptr) {
            // The candidate's label points at the key inside the element about to be erased, so it
            // is read here and not after the erase.
            const auto found = labels.find(*it->label);
            TexturePixels::Destroy(found->second.rendering->texture);
            Remove(EKind::Label, found->second.bytes);
            labels.erase(found);
            continue;
        }
        auto found = it->art->sizes.find(it->sizeKey);
        Forget(*found->second);
        it->art->sizes.erase(found);
        --surfaceCount;
    }
    // Goes on next frame only if candidates were left over. When all were taken, nothing more can
    // be freed now, and the first line starts again if the total is still above the full budget.
    evicting = KeptBytes() > budgetBytes / 4 * 3 && candidates.end() != oldest;
}

// The Art lies on the heap, so the reference survives later additions to `arts`, but not a
// clearing of it. A nine-slice box is found here under its made-up name once GetSliced has added
// it; any other new name is looked up in the library.
TextureStore::Art& TextureStore::ArtFor(const std::string& artName) {
    FollowLibrary();
    if (auto found = arts.find(artName); found != arts.end()) return *found->second;
    auto art = std::make_unique<Art>();
    art->source = &library.Find(artName);
    art->size = art->source->size;
    return *arts.emplace(artName, std::move(art)).first->second;
}

// Marks an entry as used in this frame. Pinning sticks: an entry asked for while `pinning` is on
// stays pinned when it is asked for later with it off.
TextureStore::Entry& TextureStore::Used(Entry& entry) const {
    entry.lastUsed = frame;
    entry.pinned = entry.pinned || pinning;
    return entry;
}

// Finds or makes the entry at exactly this size, at once. Sizes below 1 are raised to 1, so 0x0
// and 1x1 share an entry. If rasterising fails altogether the entry stays without a surface, and
// TextureOf or SurfaceOf tries again.
TextureStore::Entry& TextureStore::EntryFor(const std::string& artName, int widthPx, int heightPx) {
    const int w = std::max(widthPx, 1);
    const int h = std::max(heightPx, 1);
    Art& art = ArtFor(artName);
    auto& slot = art.sizes[SizeKey(w, h)];
    if (slot) return Used(*slot);
    slot = std::make_unique<Entry>();
    slot->width = w;
    slot->height = h;
    slot->lastUsed = frame;
    slot->pinned = pinning;
    ++surfaceCount;
    // The slot is filled before this call, which may add other entries and arts for a nine-slice
    // source; references into the map hold through that.
    Rasterise(art, *slot, artName);
    return *slot;
}

// Fills an entry's surface on the calling thread: a box is composed from its source, an SVG is
// stretched from a kept shape if there is one, and the rest is read from the art's source. The
// pixels count towards the frame's pace even when it fails.
void TextureStore::Rasterise(Art& art, Entry& entry, const std::string& artName) {
    const int w = entry.width;
    const int h = entry.height;
    pixelsThisFrame += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    Rasterised pixels;
    if (art.source == nullptr) {
        if (SurfacePtr source = SlicedSource(art)) pixels.surface = NineSlice::Compose(*source, art.slices, w, h);
    } else {
        // A kept rasterisation at the aspect's size stretches without reading the SVG again.
        if (art.IsSvg()) pixels.surface = StretchedFromKept(art, w, h);
        if (!pixels.surface) pixels.surface = ArtLibrary::Rasterise(*art.source, w, h);
    }
    // Read straight away, before further SDL calls can replace the message.
    const std::string error = pixels.surface ? std::string() : std::string(SDL_GetError());
    ArtRasteriser::Measure(pixels);
    Adopt(art, entry, std::move(pixels), artName, error);
}

// The common end of rasterising here and on the other thread. The entry must not hold a surface
// yet, or its bytes would be counted twice. Missing art gets its placeholder without a warning.
void TextureStore::Adopt(Art& art, Entry& entry, Rasterised pixels, const std::string& artName,
                         const std::string& error) {
    if (!pixels.surface) {
        if (!art.IsMissing())
            Log::Warning("Art '{}': rasterising at {}x{} failed ({})", artName, entry.width, entry.height, error);
        // Art that the rasteriser cannot read is reported once and drawn as the placeholder from then on.
        if (art.IsSvg()) library.MarkUnreadable(artName);
        pixels.surface = BuiltInArt::Placeholder(entry.width, entry.height);
        ArtRasteriser::Measure(pixels);
    }
    // Not even the placeholder could be made: the entry stays empty and no bytes are added.
    if (!pixels.surface) return;
    entry.surface = std::move(pixels.surface);
    entry.content = pixels.content;
    entry.opaque = pixels.opaque;
    art.opaqueSeen = art.opaqueSeen || pixels.opaque;
    Add(EKind::Art, entry.Bytes());
}

// Finds a kept rasterisation in the art's own proportions from which this box can be stretched.
// For 100x50 art, a 200x50 box has scale 1 and looks for 100x50. A 200x100 box has the art's
// proportions already, so the answer is null and it is rasterised properly.
const TextureStore::Entry* TextureStore::KeptShape(const Art& art, int w, int h) const {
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

// Borrows an entry's pixels from its surface, or else from a texture the software back end can
// read. The view is empty when neither is there, as with a GPU once the surface was released. It
// holds no longer than the pixels it points at, and views of surfaces carry no spans.
PixelView TextureStore::ReadablePixels(const Entry& entry) {
    if (entry.surface)
        return {static_cast<const std::uint32_t*>(entry.surface->pixels), entry.surface->pitch / 4, entry.width,
                entry.height};
    if (const PixelView* readable = TexturePixels::Find(entry.texture)) return *readable;
    return {};
}

// Wraps the source art's pixels in a surface without copying them. The wrapper does not own them,
// so it must be finished with before the source entry is evicted or cleared.
SurfacePtr TextureStore::SlicedSource(const Art& art) {
    const Slices& s = art.slices;
    Entry& from = EntryFor(art.slicedFrom, s.textureWidth, s.textureHeight);
    PixelView pixels = ReadablePixels(from);
    if (pixels.pixels == nullptr) {
        // The texture has the pixels but they cannot be read back, so the art is rasterised again;
        // this surface then stays with the source entry for later boxes.
        Rasterise(ArtFor(art.slicedFrom), from, art.slicedFrom);
        pixels = ReadablePixels(from);
        if (pixels.pixels == nullptr) return nullptr;
    }
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.pixels), pixels.width,
                                                         pixels.height, 32, pixels.pitch * 4,
                                                         SDL_PIXELFORMAT_ARGB8888));
}

SurfacePtr TextureStore::StretchedFromKept(const Art& art, int w, int h) const {
    const Entry* kept = KeptShape(art, w, h);
    if (kept == nullptr) return nullptr;
    const PixelView pixels = ReadablePixels(*kept);
    if (pixels.pixels == nullptr) return nullptr;
    // SDL only reads the pixels it stretches from.
    SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.pixels), pixels.width,
                                                         pixels.height, 32, pixels.pitch * 4,
                                                         SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr stretched = ArtRasteriser::Stretched(std::move(source), w, h);
    // A result of another size would not match the entry's width and height; null makes Rasterise
    // read the source instead.
    return stretched && stretched->w == w && stretched->h == h ? std::move(stretched) : nullptr;
}

// Returns a nine-slice box as one texture, or an empty Raster while there is none: the slices do
// not fit, `slicing` does not yet find the size steady, or the box is still being composed. With
// `exactSizes` on, the wait is skipped and the box is made at once.
TextureStore::Raster TextureStore::GetSliced(const std::string& artName, const Slices& slices, int width, int height) {
    if (!NineSlice::Fits(slices, width, height)) return {};
    FollowLibrary();
    const std::string name = NineSlice::NameOf(artName, slices);
    const std::uint64_t key = SizeKey(width, height);
    auto found = arts.find(name);
    const bool kept = found != arts.end() && found->second->sizes.contains(key);
    if (!kept && !exactSizes && !slicing.Steady(name, width, height, frame)) return {};
    if (found == arts.end()) {
        auto art = std::make_unique<Art>();
        art->slicedFrom = artName;
        art->slices = slices;
        art->size = {width, height};
        found = arts.emplace(name, std::move(art)).first;
    }
    // A reference from here on: SlicedSource may add the source's own Art to `arts`, which can
    // invalidate the iterator but leaves this Art in place.
    Art& art = *found->second;
    if (!kept && !exactSizes) {
        // Put together on the rasteriser's thread from a copy of the source's pixels.
        if (art.queued.contains(key)) return {};
        SurfacePtr view = SlicedSource(art);
        // A deep copy that the job owns, since this thread may free the source's pixels while the
        // other one is composing.
        std::shared_ptr<SDL_Surface> source(view ? SDL_DuplicateSurface(view.get()) : nullptr, SDL_FreeSurface);
        if (!source) return {};
        // Noted after the copy succeeded, so a failed copy leaves the size free to be asked for
        // again.
        art.queued.insert(key);
        rasteriser.Queue({name, generation, width, height, [source, slices, width, height] {
                              return NineSlice::Compose(*source, slices, width, height);
                          }});
        return {};
    }
    return RasterOf(EntryFor(name, width, height), name);
}

SDL_Surface* TextureStore::GetSurface(const std::string& artName, int widthPx, int heightPx) {
    return SurfaceOf(EntryFor(artName, widthPx, heightPx), artName);
}

// The flag is set first so that a later TextureOf does not release the surface. If it was released
// before, the art is rasterised again. The pointer stays the entry's.
SDL_Surface* TextureStore::SurfaceOf(Entry& entry, const std::string& artName) {
    entry.keepPixels = true;
    if (!entry.surface) Rasterise(ArtFor(artName), entry, artName);
    return entry.surface.get();
}

// Answers from what is kept, without rasterising or marking the entry as used. False can also mean
// that this size has not been made yet.
bool TextureStore::KnownOpaque(const std::string& artName, int widthPx, int heightPx) const {
    // What was kept of art the library has read again since says nothing.
    if (library.Generation() != libraryGeneration) return false;
    const auto art = arts.find(artName);
    if (art == arts.end()) return false;
    const auto entry = art->second->sizes.find(SizeKey(std::max(widthPx, 1), std::max(heightPx, 1)));
    return entry != art->second->sizes.end() && entry->second->opaque;
}

bool TextureStore::HasOpaqueRaster(const std::string& artName) const {
    if (library.Generation() != libraryGeneration) return false;
    const auto art = arts.find(artName);
    return art != arts.end() && art->second->opaqueSeen;
}

SDL_Texture* TextureStore::Get(const std::string& artName, int widthPx, int heightPx) {
    return TextureOf(EntryFor(artName, widthPx, heightPx), artName);
}

// Like EntryFor, but may return an entry of another size to keep the frame short, so callers must
// take the size from the entry and not from their request.
TextureStore::Entry& TextureStore::PacedEntryFor(const std::string& artName, int widthPx, int heightPx) {
    const int w = std::max(widthPx, 1);
    const int h = std::max(heightPx, 1);
    Art& art = ArtFor(artName);
    const std::uint64_t key = SizeKey(w, h);
    // A kept size (most asks) is found once, not looked up again by name.
    if (const auto kept = art.sizes.find(key); kept != art.sizes.end() && kept->second) return Used(*kept->second);
    // The first size of an art is made at once, whatever it costs, because nothing could stand in
    // for it.
    if (exactSizes || art.sizes.empty() || art.sizes.contains(key)) return EntryFor(artName, w, h);
    // A squash stretched from a kept shape is quick; any other new size of an SVG is rasterised on
    // the rasteriser's thread, the nearest kept size standing in until it is done.
    if (art.IsSvg() && KeptShape(art, w, h) == nullptr) {
        // The set lets one job through per size, though the size is asked for every frame. The job
        // captures the SVG handle and not the Art, which may be cleared meanwhile.
        if (art.queued.insert(key).second)
            rasteriser.Queue({artName, generation, w, h,
                              [svg = art.source->svg, w, h] { return ArtRasteriser::Rasterise(*svg, w, h); }});
        return Nearest(art, w, h);
    }
    // Checked before the work, so the last art of a frame can go past the limit by its own size.
    if (pixelsThisFrame >= pacedPixelsPerFrame) return Nearest(art, w, h);
    return EntryFor(artName, w, h);
}

// The art must have at least one entry. Distance is the sum of both differences: for 50x50, a kept
// 64x48 (14 + 2 = 16) beats 40x40 (10 + 10 = 20).
TextureStore::Entry& TextureStore::Nearest(Art& art, int w, int h) {
    Entry* nearest = nullptr;
    int nearestDistance = 0;
    for (auto& [key, entry] : art.sizes) {
        const int distance = std::abs(entry->width - w) + std::abs(entry->height - h);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = entry.get();
            nearestDistance = distance;
        }
    }
    nearest->lastUsed = frame;
    return *nearest;
}

// Takes in what the rasteriser's thread has finished. `frame` as last use protects a new entry
// from being evicted before it could be drawn, and its pixels do not count towards the frame's
// pace.
void TextureStore::AdoptRasterised() {
    for (ArtRasteriser::Done& done : rasteriser.TakeDone()) {
        const ArtRasteriser::Job& job = done.job;
        const auto found = arts.find(job.artName);
        if (job.generation != generation || found == arts.end()) continue;  // the art was read again since
        Art& art = *found->second;
        const std::uint64_t key = SizeKey(job.width, job.height);
        art.queued.erase(key);
        auto& slot = art.sizes[key];
        if (slot) continue;  // rasterised here meanwhile
        slot = std::make_unique<Entry>();
        slot->width = job.width;
        slot->height = job.height;
        slot->lastUsed = frame;
        ++surfaceCount;
        Adopt(art, *slot, std::move(done.result), job.artName, done.error);
    }
}

// Waits first, so that nothing is left running, then follows the library so that results are
// checked against the current generation.
void TextureStore::FinishRasterising() {
    rasteriser.WaitIdle();
    FollowLibrary();
    AdoptRasterised();
}

SDL_Texture* TextureStore::GetPaced(const std::string& artName, int widthPx, int heightPx) {
    return TextureOf(PacedEntryFor(artName, widthPx, heightPx), artName);
}

TextureStore::Raster TextureStore::RasterOf(Entry& entry, const std::string& artName) {
    // Braces evaluate from left to right: TextureOf may rasterise and set `content` and `opaque`,
    // which are read after it.
    return {TextureOf(entry, artName), entry.width, entry.height, entry.content, entry.opaque};
}

// The colour goes both ways. When a tinted copy is returned it is set to white, so that the caller
// does not tint twice; when the plain texture comes back it is left alone and still has to be
// applied.
TextureStore::Raster TextureStore::GetTinted(const std::string& artName, int widthPx, int heightPx, SDL_Color& color) {
    Entry& entry = PacedEntryFor(artName, widthPx, heightPx);
    Raster raster = RasterOf(entry, artName);
    if (raster.texture == nullptr || TintedCopies::Key(color) == 0xFFFFFFFFu) return raster;
    bool made = false;
    SDL_Texture* copy = entry.tints.Ask(renderer, raster.texture, entry.width, entry.height, color, frame,
                                        pixelsThisFrame < pacedPixelsPerFrame, made);
    if (made) {
        pixelsThisFrame += static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height);
        Add(EKind::Tinted, entry.Bytes());
    }
    if (copy == nullptr) return raster;
    raster.texture = copy;
    // The copy has the colour's alpha in it, so opaque art tinted at alpha 0x80 is no longer
    // opaque.
    raster.opaque = entry.opaque && color.a == 0xFF;
    color = SDL_Color{0xFF, 0xFF, 0xFF, 0xFF};
    return raster;
}

SDL_Texture* TextureStore::GetTurned(const std::string& artName, const Raster& raster, std::uint32_t look, bool flipX,
                                     bool flipY, int step, int& outWidth, int& outHeight) {
    if (raster.texture == nullptr) return nullptr;
    // The copy belongs to the rasterisation it was turned from.
    Entry& entry = EntryFor(artName, raster.width, raster.height);
    std::size_t made = 0;
    SDL_Texture* turned = entry.turned.Get(renderer, raster.texture, look, raster.width, raster.height, flipX, flipY,
                                           step, frame, outWidth, outHeight, made);
    Add(EKind::Turned, made);
    return turned;
}

// Null without an error means that the art has dissolved completely and there is nothing to draw.
// If the effect cannot be made, the plain texture is returned so that the art still shows.
SDL_Texture* TextureStore::GetEffect(const std::string& artName, int widthPx, int heightPx, const Material& material) {
    const int w = std::max(widthPx, 1);
    const int h = std::max(heightPx, 1);
    if (EffectLooks::DissolveStep(material.DissolvePower()) >= EffectLooks::dissolveSteps) return nullptr;
    Entry& entry = EntryFor(artName, w, h);
    bool found = false;
    // The flag decides, not the pointer, so a look kept as null would be returned without being
    // made again.
    if (SDL_Texture* look = entry.effects.Find(material, frame, found); found) return look;
    SDL_Surface* surface = SurfaceOf(entry, artName);
    if (surface == nullptr) {
        Log::Error("Art '{}': no effect texture at {}x{}", artName, w, h);
        return TextureOf(entry, artName);
    }
    std::size_t made = 0;
    SDL_Texture* look = entry.effects.Make(renderer, *surface, material, frame, made);
    Add(EKind::Effect, made);
    if (look == nullptr) {
        Log::Error("Art '{}': no effect texture at {}x{} ({})", artName, w, h, SDL_GetError());
        return TextureOf(entry, artName);
    }
    return look;
}

// Calls `render` only when the key is not kept. A null rendering is not stored, so the next ask
// tries again; one without a texture is stored with zero bytes. While the caller holds the
// returned pointer, neither DropStale nor KeepToBudget removes the label.
std::shared_ptr<const StoredLabel> TextureStore::Label(const std::string& key,
                                                       const std::function<std::shared_ptr<StoredLabel>()>& render) {
    auto found = labels.find(key);
    if (found == labels.end()) {
        LabelEntry label;
        label.rendering = render();
        if (!label.rendering) return nullptr;
        if (label.rendering->texture != nullptr)
            label.bytes = static_cast<std::size_t>(label.rendering->imageSize.x) *
                          static_cast<std::size_t>(label.rendering->imageSize.y) * 4u;
        Add(EKind::Label, label.bytes);
        found = labels.emplace(key, std::move(label)).first;
    }
    found->second.lastUsed = frame;
    return found->second.rendering;
}

// Makes the texture on first need and then lets the surface go. For 64x64 the Art bytes run from
// 16,384 to 32,768 and back to 16,384. If SDL fails, the surface stays, so the next call tries
// again without rasterising. Without a renderer the answer is null.
SDL_Texture* TextureStore::TextureOf(Entry& entry, const std::string& artName) {
    if (entry.texture != nullptr) return entry.texture;
    if (renderer == nullptr) return nullptr;
    if (!entry.surface) Rasterise(ArtFor(artName), entry, artName);
    if (!entry.surface) return nullptr;
    entry.texture = TexturePixels::Create(renderer, *entry.surface);
    if (entry.texture == nullptr) {
        Log::Error("Art '{}': cannot make a texture ({})", artName, SDL_GetError());
        return nullptr;
    }
    Add(EKind::Art, entry.Bytes());
    // The texture holds the pixels now; only effects read them again.
    if (!entry.keepPixels) {
        entry.surface.reset();
        Remove(EKind::Art, entry.Bytes());
    }
    return entry.texture;
}

}  // namespace moo
