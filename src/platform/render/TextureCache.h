#pragma once
// Art from content/art rasterised once per pixel size and kept, as textures per SDL renderer and
// as pixels for the effects that rework them (dissolve, rim). Art names are paths below the art
// folder without extension: "cow/body" reads content/art/cow/body.svg (or .png).
// A missing or unreadable file is logged once and drawn as a magenta placeholder.
// Two names are built in: "#white" (an opaque white box) and "#circle" (a smooth white disc).

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace moo {

class TextureCache {
public:
    /// The one cache of the program; textures are kept per SDL renderer.
    static TextureCache& Instance();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The art at this pixel size (sizes below 1 count as 1); null only when SDL cannot make a texture.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& artName, int widthPx, int heightPx);
    /// As Get, for art that changes size while it is drawn (a squash, a zoom): once this frame has
    /// rasterised its share, a size not kept yet is drawn from the nearest kept one, scaled, and is
    /// rasterised on a later frame. The first size of an art is always rasterised at once.
    SDL_Texture* GetPaced(SDL_Renderer* renderer, const std::string& artName, int widthPx, int heightPx);
    /// Pixels a frame rasterises for GetPaced before it falls back to kept sizes.
    static constexpr std::size_t pacedPixelsPerFrame = 64u * 1024u;
    /// The rasterised pixels (ARGB8888) at this size, shared with the texture of the same size.
    SDL_Surface* GetSurface(const std::string& artName, int widthPx, int heightPx);
    /// Width over height of the art as drawn by its author; 1 for a missing file.
    float NaturalAspect(const std::string& artName);
    /// The art's own size in pixels (an SVG's width and height); 64x64 for a missing file.
    SDL_Point NaturalSize(const std::string& artName);
    /// Whether the art exists and reads; false means the placeholder is drawn.
    bool Exists(const std::string& artName);

    /// A pixel size rounded up to a few steps per octave, so that smoothly changing sizes
    /// (tweens, zooms) reuse a handful of rasterisations.
    static int BucketSize(int px);
    /// Exact sizes up to 128 px and 32 steps per octave above: for the software back end, which
    /// blits art drawn at its rasterised size several times faster than scaled art.
    static int FineBucketSize(int px);

    /// Where art names are looked up; defaults to content/art.
    void SetArtFolder(std::filesystem::path folder);
    const std::filesystem::path& ArtFolder() const { return artFolder; }

    /// Marks the end of a frame: rasterisations unused for a while go once the kept ones pass
    /// the memory budget. The render system calls it.
    void EndFrame();
    /// Bytes of pixels kept (surfaces and textures) before old ones are dropped; 192 MB unless set.
    void SetBudgetBytes(std::size_t bytes) { budgetBytes = bytes; }
    std::size_t KeptBytes() const { return keptBytes; }

    /// Drops the textures made for a renderer (call before destroying it).
    void ForgetRenderer(SDL_Renderer* renderer);
    /// Drops every texture and surface (content reload, tests).
    void Clear();
    /// Grows on every Clear, so that caches built from these pixels know to start again.
    std::uint64_t Generation() const { return generation; }
    /// Rasterisations kept, for tests and the benchmark.
    std::size_t SurfaceCount() const;

private:
    struct Art;
    struct Entry;

    Art& ArtFor(const std::string& artName);
    Entry& EntryFor(const std::string& artName, int widthPx, int heightPx);
    SDL_Texture* TextureOf(Entry& entry, SDL_Renderer* renderer, const std::string& artName);

    std::filesystem::path artFolder;
    // Looked up by const std::string&, so a cache hit allocates nothing.
    std::unordered_map<std::string, std::unique_ptr<Art>> arts;
    std::size_t surfaceCount = 0;
    std::uint64_t generation = 0;
    std::size_t keptBytes = 0;
    std::size_t budgetBytes = 192u << 20;
    long frame = 0;
    std::size_t pixelsThisFrame = 0;
};

}  // namespace moo
