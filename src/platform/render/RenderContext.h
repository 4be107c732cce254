#pragma once
// What a renderer's Draw gets: the SDL renderer, the render system's texture store, the mapping
// from world units to output pixels, the light, and a batch of textured quads. Quads queued with
// the same texture go to SDL in one SDL_RenderGeometry call; call Flush() before drawing with SDL
// directly. Output pixels have their origin at the top left, y down (SDL's convention).
// Renderers and widgets ask it for art; it decides by back end at which size art is rasterised,
// whether a box is snapped to whole pixels at its raster's size, and whether a nine-slice or plain
// box is one piece of art or drawn in parts.

#include "platform/core/Math.h"
#include "platform/render/DrawnParts.h"
#include "platform/render/RasterSizes.h"
#include "platform/render/TexturePixels.h"
#include "platform/render/TextureStore.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace moo {

class Camera;

class RenderContext {
public:
    SDL_Renderer* sdl = nullptr;
    TextureStore* textures = nullptr;
    /// The camera of the world pass; null in the screen-space pass.
    const Camera* camera = nullptr;
    /// Logical output size in pixels.
    Vector2 outputSize{540.f, 960.f};
    /// Directional light colour in the world pass; white in the screen-space pass.
    Color light = Color::White();
    /// Output pixels per world unit, and the world point at the centre of the output.
    float pixelsPerUnit = 96.f;
    Vector2 viewCenter;
    /// Drawing in software: art is rasterised at the bucket of the size it is drawn at, drawn at
    /// exactly that size and blitted unscaled.
    bool software = false;
    /// In software, the surface SDL draws into when no target texture is set: upright art at its
    /// own size is blitted straight into it. Null leaves every draw to SDL.
    SDL_Surface* surface = nullptr;
    /// A scene's preparation before its first frame: what is shown but faded out (a logo about to
    /// fade in) is rasterised too, so that its first frame does not.
    bool preparing = false;

    /// Warming hidden screens (Renderer::Warm) for at most `ticks` of the performance counter from
    /// the first thing warmed (0: no limit), so that every frame's share warms something.
    void StartWarm(std::uint64_t ticks);
    /// Whether this frame's share of warming is spent; it then counts as some being left.
    bool WarmTimeUp();
    /// Whether a warm since StartWarm stopped with some left for a later frame.
    bool WarmLeft() const { return warmLeft; }

    /// Sets the world mapping from a camera (its position, orthographic size and the output size).
    void UseCamera(const Camera* worldCamera);
    /// Switches to the screen-space pass: no camera, no light, and WorldToPixel takes screen
    /// points (output pixels from the bottom left, y up).
    void UseScreenSpace();

    Vector2 WorldToPixel(Vector2 world) const {
        return {(world.x - viewCenter.x) * pixelsPerUnit + outputSize.x * 0.5f,
                outputSize.y * 0.5f - (world.y - viewCenter.y) * pixelsPerUnit};
    }

    /// The pixel size to rasterise art for, from the size it is drawn at.
    int RasterSize(float drawnPx) const;
    /// Whether a side drawn at `drawnPx` is drawn at the raster's own size instead (within its bucket's step).
    static bool NearRasterSize(float drawnPx, int rasterPx);
    /// In software, moves an unturned quad drawn at about the texture's size (within a bucket's
    /// step) onto whole pixels at exactly that size, so that SDL blits it instead of scaling it.
    /// Turned and squashed quads are left alone; whether it moved this one.
    bool SnapToTexture(SDL_FPoint (&corners)[4], int textureWidth, int textureHeight) const;
    /// The art for a quad at this raster size in `color`: in software a tinted copy where the
    /// colour is steady (and `color` becomes white), else the plain texture.
    TextureStore::Raster ArtFor(const std::string& artName, int widthPx, int heightPx, SDL_Color& color);
    /// The art at this raster size, or the nearest kept size while it is made (a pop, a zoom).
    TextureStore::Raster PacedArt(const std::string& artName, int widthPx, int heightPx);
    /// The art at exactly this raster size.
    SDL_Texture* Art(const std::string& artName, int widthPx, int heightPx);
    /// A plain box (corners rounded by `radiusPx`) laid out `layoutWidth` by `layoutHeight` pixels and
    /// drawn at `box`: where the back end blits it, white art of its size, `box` moved onto whole
    /// pixels, for the caller to draw tinted. Null where it is drawn as triangles (a GPU, a box
    /// scaled or turned): no art per size.
    SDL_Texture* PlainBoxArt(SDL_FRect& box, float layoutWidth, float layoutHeight, float radiusPx, bool upright);
    /// A nine-slice box put together at width by height where the back end blits it whole (software,
    /// upright); an empty raster where the caller draws the nine parts.
    TextureStore::Raster SlicedArt(const std::string& artName, const TextureStore::Slices& slices, int width,
                                   int height, bool upright);
    /// The raster size of a label drawn at `wantedPx` (`ownPx` at its own scale) and the factor its
    /// raster is drawn at (RasterSizes::ForLabel).
    int LabelRasterSize(float wantedPx, float ownPx, RasterSizes::LabelSizing& sizing, float& shrink) const;
    /// Queues a label's rendering at `box`; in software on whole pixels.
    void AddLabel(SDL_Texture* texture, SDL_FRect box, SDL_Color color);
    /// Queues a rasterisation on a quad: snapped in software, cut to the part of the art that has
    /// colour, and unblended where it is opaque and drawn without alpha.
    void AddRaster(const TextureStore::Raster& raster, SDL_FPoint (&corners)[4], bool flipX, bool flipY,
                   SDL_Color color);

    /// What the frame has drawn so far, part by part (DrawnParts): every quad, fan, geometry and
    /// clip sent through here. The render system starts it with each frame.
    DrawnParts parts;
    /// While set, draws only go into `parts`: nothing is queued or sent to SDL. A window's frame
    /// is looked at this way first where its picture may not have changed.
    bool partsOnly = false;
    /// While set, only the pixels in `limit` are drawn: clips are cut to it (a window drawing again
    /// only what changed of its picture).
    void LimitTo(const SDL_Rect* limit);
    /// The clip rectangle of what follows (null: none, or the limit).
    void SetClip(const SDL_Rect* clip);
    /// Triangles sent to SDL as they are, after what is queued.
    void AddGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& geometry, const std::vector<int>& order);

    /// Queues a textured quad; corners and uv go top-left, top-right, bottom-right, bottom-left.
    /// An opaque quad replaces what is under it instead of blending (its texture must have no
    /// transparent pixel where it is drawn).
    void AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color,
                 bool opaque = false);
    /// The same with the whole texture.
    void AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], SDL_Color color);
    /// An untextured triangle fan around a centre (filled circles, gradients).
    void AddFan(SDL_FPoint center, SDL_Color centerColor, const SDL_FPoint* rim, int rimCount, SDL_Color rimColor);
    /// Sends the queued quads to SDL.
    void Flush();
    /// Draws again, cut to `box`, what the last look at a frame (partsOnly, since StartLook) sent:
    /// the parts of a picture at rest that changed, without going over the scene again.
    void DrawLooked(const SDL_Rect& box);
    /// Forgets the draws of the last look; the render system calls it as a look begins.
    void StartLook();

    static SDL_Color ToSdl(Color c);

private:
    /// Where the game's own blitter may draw a batch's texture: its pixels (null: SDL draws it),
    /// the output's origin and clip in the surface's pixels.
    struct Blit {
        const PixelView* pixels = nullptr;
        SDL_Point origin{0, 0};
        SDL_Rect clip{0, 0, 0, 0};
    };
    Blit BlitFor(SDL_Texture* texture) const;
    /// Software: draws one queued quad of the batch's texture as a plain copy when it is an
    /// upright, unflipped rectangle of one colour; false when it is not. Where the texture's pixels
    /// are readable the game's blitter draws it, at its own size or scaled.
    bool CopyRect(const SDL_Vertex* quad, int textureWidth, int textureHeight, const Blit& blit);

    /// A draw of a look, as it was sent: a quad, a fan (its rim in lookedPoints), geometry (in
    /// lookedVertices and lookedOrder) or a clip; `box` bounds the pixels it touches.
    struct LookedDraw {
        enum class EKind { Quad, Fan, Geometry, Clip };
        EKind kind = EKind::Quad;
        SDL_Texture* texture = nullptr;
        SDL_FPoint corners[4]{};
        SDL_FPoint uv[4]{};
        SDL_Color color{};
        SDL_Color rimColor{};
        bool opaque = false;
        std::optional<SDL_Rect> clip;
        SDL_Rect box{0, 0, 0, 0};
        std::size_t first = 0;
        std::size_t count = 0;
        std::size_t orderFirst = 0;
        std::size_t orderCount = 0;
    };
    std::vector<LookedDraw> looked;
    std::vector<SDL_FPoint> lookedPoints;
    std::vector<SDL_Vertex> lookedVertices;
    std::vector<int> lookedOrder;

    /// What tells a texture apart in `parts`.
    std::uint64_t TextureLook(SDL_Texture* texture) const;
    /// Applies the clip asked for, cut to the limit; draws are dropped while nothing of it is left.
    void ApplyClip();
    std::optional<SDL_Rect> limit;
    std::optional<SDL_Rect> clipAsked;
    bool nothingShows = false;
    std::uint64_t warmShare = 0;
    std::uint64_t warmUntil = 0;
    bool warmLeft = false;
    SDL_Texture* batchTexture = nullptr;
    bool batchOpaque = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace moo
