/*
 * Draw calls are gathered into one batch of vertices that share a texture and an opacity, and go
 * to SDL when either changes, the batch is full or the clip moves. In software, Flush takes a
 * textured batch apart again and tries each quad as a straight blit before falling back to
 * triangles. Beside drawing, calls can be hashed into parts that describe the picture, and in
 * parts-only mode they are recorded instead of drawn. DrawLooked later replays that record through
 * the same Add methods, leaving out what does not touch a given box.
 */
#include "platform/render/RenderContext.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SoftwareBlitter.h"

#include <algorithm>
#include <cmath>

namespace moo {

namespace {

// Large batches cost the software rasteriser nothing extra; the cap only bounds memory.
constexpr std::size_t maxBatchVertices = 16384;

}  // namespace

// The orthographic size is half the view's height, so 1080 output pixels at size 5 give 108 pixels
// per unit. The floor on the size keeps the division finite. A null camera leaves the scale and
// centre as they were.
void RenderContext::UseCamera(const Camera* worldCamera) {
    camera = worldCamera;
    if (worldCamera == nullptr) return;
    const float size = std::max(worldCamera->orthographicSize, 1e-4f);
    pixelsPerUnit = outputSize.y / (2.f * size);
    viewCenter = worldCamera->GetTransform().Position().XY();
}

void RenderContext::UseScreenSpace() {
    Flush();
    camera = nullptr;
    light = Color::White();
    // Screen points: output pixels from the bottom left, y up.
    pixelsPerUnit = 1.f;
    viewCenter = outputSize * 0.5f;
}

// Only the share is stored here. The deadline is set by the first WarmTimeUp call, so time spent
// between the two does not count against it.
void RenderContext::StartWarm(std::uint64_t ticks) {
    warmShare = ticks;
    warmUntil = 0;
    warmLeft = false;
}

// A share of 0 means no limit. Otherwise the first call starts the clock and answers false, so at
// least one piece of work gets through however small the share is. Once the deadline has passed,
// warmLeft records that the time ran out.
bool RenderContext::WarmTimeUp() {
    if (warmShare == 0) return false;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (warmUntil == 0) {
        warmUntil = now + warmShare;
        return false;
    }
    if (now < warmUntil) return false;
    warmLeft = true;
    return true;
}

SDL_Color RenderContext::ToSdl(Color c) {
    // Adding a half rounds to the nearest byte: 0.5 becomes 127.5 and then 128. Values outside 0
    // to 1 are clamped first, since the cast would not hold them.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int RenderContext::RasterSize(float drawnPx) const { return RasterSizes(software).For(drawnPx); }

bool RenderContext::NearRasterSize(float drawnPx, int rasterPx) {
    return RasterSizes::NearRasterSize(drawnPx, rasterPx);
}

// Corners run top left, top right, bottom right, bottom left of the art. They are changed only
// when the result is true; on false the caller still has its own quad to draw.
bool RenderContext::SnapToTexture(SDL_FPoint (&corners)[4], int textureWidth, int textureHeight) const {
    if (!software) return false;
    constexpr float flat = 0.01f;
    const bool unturned = std::abs(corners[0].y - corners[1].y) < flat &&
                          std::abs(corners[0].x - corners[3].x) < flat &&
                          std::abs(corners[1].x - corners[2].x) < flat && std::abs(corners[2].y - corners[3].y) < flat;
    if (!unturned) return false;
    const float drawnW = std::abs(corners[1].x - corners[0].x);
    const float drawnH = std::abs(corners[3].y - corners[0].y);
    // Only when the texture was made for this size; a squashed card (turned about y) still scales.
    if (!NearRasterSize(drawnW, textureWidth) || !NearRasterSize(drawnH, textureHeight)) return false;
    const float centreX = (corners[0].x + corners[1].x) * 0.5f;
    const float centreY = (corners[0].y + corners[3].y) * 0.5f;
    // The quad keeps its centre and takes the texture's size: a centre at 50.3 with a 41 px
    // texture gives 29.8, rounded to 30, and a right edge at 71.
    const float left = std::round(centreX - static_cast<float>(textureWidth) * 0.5f);
    const float top = std::round(centreY - static_cast<float>(textureHeight) * 0.5f);
    const float right = left + static_cast<float>(textureWidth);
    const float bottom = top + static_cast<float>(textureHeight);
    // Mirroring is carried by the order of the corners, so the snapped box must be handed back in
    // the same order or the art would turn round.
    const bool mirroredX = corners[1].x < corners[0].x;
    const bool mirroredY = corners[3].y < corners[0].y;
    const float x0 = mirroredX ? right : left;
    const float x1 = mirroredX ? left : right;
    const float y0 = mirroredY ? bottom : top;
    const float y1 = mirroredY ? top : bottom;
    corners[0] = {x0, y0};
    corners[1] = {x1, y0};
    corners[2] = {x1, y1};
    corners[3] = {x0, y1};
    return true;
}

// In software the colour goes to the store with the request. With a GPU it is left alone here, and
// the tint comes from the vertex colours instead.
TextureStore::Raster RenderContext::ArtFor(const std::string& artName, int widthPx, int heightPx, SDL_Color& color) {
    if (software) return textures->GetTinted(artName, widthPx, heightPx, color);
    return PacedArt(artName, widthPx, heightPx);
}

TextureStore::Raster RenderContext::PacedArt(const std::string& artName, int widthPx, int heightPx) {
    SDL_Texture* texture = textures->GetPaced(artName, widthPx, heightPx);
    int w = 0;
    int h = 0;
    if (texture != nullptr) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // The content is the whole texture and the raster is never marked opaque, so it is drawn
    // blended. Without a texture the size stays 0 by 0, which AddRaster drops.
    return {texture, w, h, {0, 0, w, h}, false};
}

SDL_Texture* RenderContext::Art(const std::string& artName, int widthPx, int heightPx) {
    return textures->Get(artName, widthPx, heightPx);
}

SDL_Texture* RenderContext::PlainBoxArt(SDL_FRect& box, float layoutWidth, float layoutHeight, float radiusPx,
                                        bool upright) {
    // In software a plain box at its own size (a dimmed screen behind a card, a counter's rounded
    // back) is white art of that size on whole pixels, tinted: the game's blitter blends it several
    // times faster than SDL fills triangles.
    if (!software || !upright) return nullptr;
    const float left = std::round(box.x);
    const float top = std::round(box.y);
    // Both edges are rounded, not the width, so boxes that share an edge still meet. A box at 10.4
    // with width 20.3 runs from 10 to 31 and is 21 wide.
    const float w = std::round(box.x + box.w) - left;
    const float h = std::round(box.y + box.h) - top;
    // A box more than a pixel off its layout size is being scaled. It is refused, because each
    // size it passed through would need art of its own.
    if (w < 1.f || h < 1.f || std::abs(w - layoutWidth) > 1.f || std::abs(h - layoutHeight) > 1.f) return nullptr;
    // The radius cannot exceed half the shorter side: a 40 by 20 box asked for 15 gets 10.
    const int radius = static_cast<int>(std::lround(std::min(radiusPx, std::min(w, h) * 0.5f)));
    SDL_Texture* white = textures->Get(radius > 0 ? ArtLibrary::RoundedName(radius) : "#white", static_cast<int>(w),
                                       static_cast<int>(h));
    // The caller's box moves to whole pixels only when there is art to fill it; on a null result
    // it is unchanged.
    if (white != nullptr) box = SDL_FRect{left, top, w, h};
    return white;
}

TextureStore::Raster RenderContext::SlicedArt(const std::string& artName, const TextureStore::Slices& slices, int width,
                                              int height, bool upright) {
    // In software the box put together once is one blit; nine scaled parts cost a millisecond a card.
    if (!software || !upright || width <= 0 || height <= 0) return {};
    return textures->GetSliced(artName, slices, width, height);
}

int RenderContext::LabelRasterSize(float wantedPx, float ownPx, RasterSizes::LabelSizing& sizing, float& shrink) const {
    // The policy object holds nothing but the back end flag, so a temporary will do. What must
    // last between draws is in the label's sizing.
    return RasterSizes(software).ForLabel(wantedPx, ownPx, sizing, shrink);
}

void RenderContext::AddLabel(SDL_Texture* texture, SDL_FRect box, SDL_Color color) {
    // SDL scales a blended blit through a copy: a label on whole pixels is a plain one.
    if (software) {
        box.x = std::round(box.x);
        box.y = std::round(box.y);
    }
    const SDL_FPoint corners[4] = {
        {box.x, box.y}, {box.x + box.w, box.y}, {box.x + box.w, box.y + box.h}, {box.x, box.y + box.h}};
    AddQuad(texture, corners, color);
}

// Only the part of the raster that holds visible pixels is drawn. The corners describe the whole
// raster, so the content's box is worked out as fractions of it, and both the quad and its texture
// coordinates are cut to those fractions. In software the caller's corners may be snapped on the
// way.
void RenderContext::AddRaster(const TextureStore::Raster& raster, SDL_FPoint (&corners)[4], bool flipX, bool flipY,
                              SDL_Color color) {
    if (raster.texture == nullptr || raster.width <= 0 || raster.height <= 0) return;
    const SDL_Rect& c = raster.content;
    if (c.w <= 0 || c.h <= 0) return;  // nothing but transparent pixels
    const bool snapped = SnapToTexture(corners, raster.width, raster.height);
    // The content's box in uv. SDL's software back end truncates uv times the size to whole texels
    // (the start, then the width from it), so an edge inside the texture is moved out by a hair.
    auto edge = [](int texel, int size) {
        constexpr float hair = 1e-3f;
        // The outer edges are exactly 0 or 1, which the integer division yields. Inside, texel 3
        // of 10 becomes 3.001 / 10, so a product that would land just under 3 no longer truncates
        // to 2.
        return texel == 0 || texel == size ? static_cast<float>(texel / size)
                                           : (static_cast<float>(texel) + hair) / static_cast<float>(size);
    };
    const float u0 = edge(c.x, raster.width);
    const float u1 = edge(c.x + c.w, raster.width);
    const float v0 = edge(c.y, raster.height);
    const float v1 = edge(c.y + c.h, raster.height);
    // Along the quad's top edge (s) and its left edge (t), where a flip reverses the art.
    const float s0 = flipX ? 1.f - u1 : u0;
    // Content from u 0.25 to 0.5, flipped in x, covers 0.5 to 0.75 of the quad; uvAt then turns
    // these back into u 0.5 to 0.25, so the art runs backwards over the right place.
    const float s1 = flipX ? 1.f - u0 : u1;
    const float t0 = flipY ? 1.f - v1 : v0;
    const float t1 = flipY ? 1.f - v0 : v1;
    // A snapped quad is cut at whole pixels, where the content's edges fall.
    auto corner = [&corners, snapped](float s, float t) {
        const SDL_FPoint p{corners[0].x + (corners[1].x - corners[0].x) * s + (corners[3].x - corners[0].x) * t,
                           corners[0].y + (corners[1].y - corners[0].y) * s + (corners[3].y - corners[0].y) * t};
        return snapped ? SDL_FPoint{std::round(p.x), std::round(p.y)} : p;
    };
    auto uvAt = [flipX, flipY](float s, float t) { return SDL_FPoint{flipX ? 1.f - s : s, flipY ? 1.f - t : t}; };
    const SDL_FPoint cut[4] = {corner(s0, t0), corner(s1, t0), corner(s1, t1), corner(s0, t1)};
    const SDL_FPoint uv[4] = {uvAt(s0, t0), uvAt(s1, t0), uvAt(s1, t1), uvAt(s0, t1)};
    // An opaque raster under a translucent tint still has to blend, so opacity also depends on the
    // colour's alpha.
    AddQuad(raster.texture, cut, uv, color, raster.opaque && color.a == 0xFF);
}

std::uint64_t RenderContext::TextureLook(SDL_Texture* texture) const {
    // A readable texture is told by its serial, so that one made where another was is not taken
    // for it; any other by its address while the store has made and dropped nothing.
    const std::uint64_t serial = TexturePixels::Serial(texture);
    // With a serial the second value is fixed at 0, so changes elsewhere in the store do not alter
    // this texture's look. Without one the store's change count goes in, and any change there
    // gives a new look.
    const std::uint64_t id[2] = {serial, serial != 0 ? 0u : textures != nullptr ? textures->Changes() + 1 : 1u};
    const std::uint64_t look = DrawnParts::Mix(id, sizeof(id));
    return serial != 0 ? look : DrawnParts::Mix(&texture, sizeof(texture), look);
}

// A new limit forgets the clip asked for earlier. Nothing is flushed here, so vertices still in
// the batch would be drawn under the new limit; flush first if they belong to the old one.
void RenderContext::LimitTo(const SDL_Rect* box) {
    limit = box != nullptr ? std::optional<SDL_Rect>(*box) : std::nullopt;
    clipAsked.reset();
    ApplyClip();
}

void RenderContext::SetClip(const SDL_Rect* clip) {
    const SDL_Rect box =
        clip != nullptr ? *clip : SDL_Rect{0, 0, static_cast<int>(outputSize.x), static_cast<int>(outputSize.y)};
    // The clip counts as a part itself, covering its own box, because moving it changes the
    // picture even when the draws inside stay the same.
    parts.Add(DrawnParts::Mix(&box, sizeof(box)), box);
    // Parts-only mode notes the clip in its place among the draws and leaves SDL's clip alone.
    if (partsOnly) {
        LookedDraw draw;
        draw.kind = LookedDraw::EKind::Clip;
        if (clip != nullptr) draw.clip = *clip;
        looked.push_back(draw);
        return;
    }
    // Batched quads were asked for under the old clip, so they must reach SDL before it changes.
    Flush();
    clipAsked = clip != nullptr ? std::optional<SDL_Rect>(*clip) : std::nullopt;
    ApplyClip();
}

void RenderContext::ApplyClip() {
    nothingShows = false;
    if (sdl == nullptr) return;
    if (!limit) {
        SDL_RenderSetClipRect(sdl, clipAsked ? &*clipAsked : nullptr);
        return;
    }
    // With no clip asked for, the limit itself is the cut. Otherwise the clip can only narrow it:
    // a limit of 0 to 100 and a clip of 50 to 150 leave 50 to 100.
    SDL_Rect cut = *limit;
    // SDL takes an empty clip for none: while nothing of the limit is left, nothing is drawn.
    if (clipAsked && !SDL_IntersectRect(&*clipAsked, &*limit, &cut)) {
        // SDL keeps its earlier clip in this case, so the Add methods have to test the flag and
        // drop their draws.
        nothingShows = true;
        return;
    }
    SDL_RenderSetClipRect(sdl, &cut);
}

// Free geometry skips the batch. It is hashed or recorded when that is asked for, and otherwise
// drawn at once, after a flush that keeps it above everything added before it.
void RenderContext::AddGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& geometry,
                                const std::vector<int>& order) {
    std::vector<SDL_FPoint> points;
    if (parts.keeping || partsOnly) {
        points.reserve(geometry.size());
        for (const SDL_Vertex& v : geometry) points.push_back(v.position);
    }
    if (parts.keeping) {
        std::uint64_t look = TextureLook(texture);
        look = DrawnParts::Mix(geometry.data(), geometry.size() * sizeof(SDL_Vertex), look);
        look = DrawnParts::Mix(order.data(), order.size() * sizeof(int), look);
        parts.Add(look, points.data(), points.size());
    }
    if (partsOnly && !geometry.empty()) {
        LookedDraw draw;
        draw.kind = LookedDraw::EKind::Geometry;
        draw.texture = texture;
        // Vertices and indices of all recorded geometry share two growing arrays. A draw keeps
        // offsets into them, as pointers would go stale when the arrays reallocate. The indices
        // stay relative to the draw's own first vertex.
        draw.first = lookedVertices.size();
        draw.count = geometry.size();
        draw.orderFirst = lookedOrder.size();
        draw.orderCount = order.size();
        lookedVertices.insert(lookedVertices.end(), geometry.begin(), geometry.end());
        lookedOrder.insert(lookedOrder.end(), order.begin(), order.end());
        draw.box = DrawnParts::BoxAround(points.data(), points.size());
        looked.push_back(draw);
    }
    if (partsOnly || sdl == nullptr || geometry.empty() || nothingShows) return;
    Flush();
    SDL_RenderGeometry(sdl, texture, geometry.data(), static_cast<int>(geometry.size()), order.data(),
                       static_cast<int>(order.size()));
}

void RenderContext::AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                            SDL_Color color, bool opaque) {
    // Everything that affects the pixels goes into the look, each value mixed onto the one before.
    // A new argument that changes the drawing has to be mixed in here and also copied into the
    // record below.
    if (parts.keeping) {
        std::uint64_t look = TextureLook(texture);
        look = DrawnParts::Mix(corners, sizeof(corners), look);
        look = DrawnParts::Mix(uv, sizeof(uv), look);
        look = DrawnParts::Mix(&color, sizeof(color), look);
        look = DrawnParts::Mix(&opaque, sizeof(opaque), look);
        parts.Add(look, corners, 4);
    }
    if (partsOnly) {
        LookedDraw draw;
        draw.texture = texture;
        std::copy_n(corners, 4, draw.corners);
        std::copy_n(uv, 4, draw.uv);
        draw.color = color;
        draw.opaque = opaque;
        draw.box = DrawnParts::BoxAround(corners, 4);
        looked.push_back(draw);
        return;
    }
    if (nothingShows) return;
    // One batch can have only one texture and one blend mode. The room for four vertices is
    // checked beforehand, so a quad is never split between two batches.
    if (texture != batchTexture || opaque != batchOpaque || vertices.size() + 4 > maxBatchVertices) {
        Flush();
        batchTexture = texture;
        batchOpaque = opaque;
    }
    // Indices count from the start of the batch, so each quad's are offset by the vertices already
    // there.
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{corners[i], color, uv[i]});
    // Triangles (0,1,2) and (0,2,3): the order the software back end recognises as a plain rectangle.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void RenderContext::AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], SDL_Color color) {
    static constexpr SDL_FPoint whole[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    AddQuad(texture, corners, whole, color);
}

// A centre and a rim become as many triangles as the rim has points, with the colour running from
// centre to edge. Rims under three points enclose nothing and are dropped. The recorded box is
// taken round the rim alone, so the centre should lie within it.
void RenderContext::AddFan(SDL_FPoint center, SDL_Color centerColor, const SDL_FPoint* rim, int rimCount,
                           SDL_Color rimColor) {
    if (rimCount < 3) return;
    if (parts.keeping) {
        std::uint64_t look = DrawnParts::Mix(&center, sizeof(center));
        look = DrawnParts::Mix(&centerColor, sizeof(centerColor), look);
        look = DrawnParts::Mix(rim, sizeof(SDL_FPoint) * static_cast<std::size_t>(rimCount), look);
        look = DrawnParts::Mix(&rimColor, sizeof(rimColor), look);
        parts.Add(look, rim, static_cast<std::size_t>(rimCount));
    }
    if (partsOnly) {
        LookedDraw draw;
        draw.kind = LookedDraw::EKind::Fan;
        draw.corners[0] = center;
        draw.color = centerColor;
        draw.rimColor = rimColor;
        draw.first = lookedPoints.size();
        draw.count = static_cast<std::size_t>(rimCount);
        lookedPoints.insert(lookedPoints.end(), rim, rim + rimCount);
        draw.box = DrawnParts::BoxAround(rim, draw.count);
        looked.push_back(draw);
        return;
    }
    if (nothingShows) return;
    // Fans have no texture, so a textured batch is flushed first. This also keeps textured batches
    // made of quads alone, which Flush relies on when it steps through them by four.
    if (batchTexture != nullptr || vertices.size() + static_cast<std::size_t>(rimCount) + 1 > maxBatchVertices) {
        Flush();
        batchTexture = nullptr;
    }
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(SDL_Vertex{center, centerColor, {0.f, 0.f}});
    for (int i = 0; i < rimCount; ++i) vertices.push_back(SDL_Vertex{rim[i], rimColor, {0.f, 0.f}});
    for (int i = 0; i < rimCount; ++i) {
        indices.push_back(base);
        indices.push_back(base + 1 + i);
        // The modulo closes the ring: a rim of three gives (0,1,2), (0,2,3) and (0,3,1).
        indices.push_back(base + 1 + (i + 1) % rimCount);
    }
}

// Draws one batched quad as a rectangle copy, by the first route that fits: the game's blitter at
// equal size, its scaling filter, or SDL's copy. False means that nothing was drawn and the caller
// must send the triangles.
bool RenderContext::CopyRect(const SDL_Vertex* quad, int textureWidth, int textureHeight, const Blit& blit) {
    const SDL_Vertex& a = quad[0];
    const SDL_Vertex& c = quad[2];
    // The edges are compared exactly, since a quad even slightly turned is not a rectangle.
    // Mirrored quads and quads shaded from corner to corner fail these tests too, because a copy
    // has one direction and one colour.
    const bool rect = a.position.y == quad[1].position.y && quad[1].position.x == c.position.x &&
                      c.position.y == quad[3].position.y && quad[3].position.x == a.position.x &&
                      a.position.x < c.position.x && a.position.y < c.position.y;
    const bool upright = a.tex_coord.x < c.tex_coord.x && a.tex_coord.y < c.tex_coord.y;
    auto same = [&a](const SDL_Vertex& v) {
        return v.color.r == a.color.r && v.color.g == a.color.g && v.color.b == a.color.b && v.color.a == a.color.a;
    };
    if (!rect || !upright || !same(quad[1]) || !same(c) || !same(quad[3])) return false;
    // Texels as SDL's own reading of a rectangle of triangles takes them: truncated.
    SDL_Rect source;
    source.x = static_cast<int>(a.tex_coord.x * static_cast<float>(textureWidth));
    source.y = static_cast<int>(a.tex_coord.y * static_cast<float>(textureHeight));
    // The width is measured from the truncated start. For texels 10 to 30 of 64, the hair added in
    // AddRaster gives 10.001 and 30.001, so the start is 10 and the width 20.
    source.w = static_cast<int>(c.tex_coord.x * static_cast<float>(textureWidth) - static_cast<float>(source.x));
    source.h = static_cast<int>(c.tex_coord.y * static_cast<float>(textureHeight) - static_cast<float>(source.y));
    const SDL_FRect target{a.position.x, a.position.y, c.position.x - a.position.x, c.position.y - a.position.y};
    if (blit.pixels != nullptr && target.w == static_cast<float>(source.w) &&
        target.h == static_cast<float>(source.h)) {
        // Drawn at its own size: the game's blitter, after whatever SDL has queued, at the pixel
        // SDL's own unscaled copy takes (the position truncated).
        SDL_RenderFlush(sdl);
        // The blitter writes to the whole surface, while SDL's positions count from the viewport,
        // so the viewport's origin is added.
        const SDL_Point at{static_cast<int>(target.x) + blit.origin.x, static_cast<int>(target.y) + blit.origin.y};
        SoftwareBlitter::Draw(*blit.pixels, source, *surface, at, blit.clip, a.color,
                              batchOpaque ? SoftwareBlitter::EMode::Copy : SoftwareBlitter::EMode::Blend);
        return true;
    }
    if (blit.pixels != nullptr && target.w >= 1.f && target.h >= 1.f) {
        // Scaled: the game's filter, on the pixels SDL's copy would cover (the rect truncated).
        SDL_RenderFlush(sdl);
        const SDL_Rect to{static_cast<int>(target.x) + blit.origin.x, static_cast<int>(target.y) + blit.origin.y,
                          static_cast<int>(target.w), static_cast<int>(target.h)};
        // The filter may decline, and then the quad goes on to SDL's copy below.
        if (SoftwareBlitter::DrawScaled(*blit.pixels, source, *surface, to, blit.clip, a.color,
                                        batchOpaque ? SoftwareBlitter::EMode::Copy : SoftwareBlitter::EMode::Blend))
            return true;
    }
    // Colour and alpha modulation belong to the texture, not to the draw. They are set back to
    // full afterwards, or the next untinted copy of this texture would come out in this colour.
    const bool tinted = a.color.r != 0xFF || a.color.g != 0xFF || a.color.b != 0xFF || a.color.a != 0xFF;
    if (tinted) {
        SDL_SetTextureColorMod(batchTexture, a.color.r, a.color.g, a.color.b);
        SDL_SetTextureAlphaMod(batchTexture, a.color.a);
    }
    SDL_RenderCopyF(sdl, batchTexture, &source, &target);
    if (tinted) {
        SDL_SetTextureColorMod(batchTexture, 0xFF, 0xFF, 0xFF);
        SDL_SetTextureAlphaMod(batchTexture, 0xFF);
    }
    return true;
}

// Works out whether quads may be written straight into the surface, and with what offset and clip.
// Pixels are looked up only at the end, once the output is known to be the surface itself at scale
// 1; with a render target or another scale, positions would not match surface pixels.
RenderContext::Blit RenderContext::BlitFor(SDL_Texture* texture) const {
    Blit blit;
    if (surface == nullptr || SDL_GetRenderTarget(sdl) != nullptr) return blit;
    float scaleX = 0.f;
    float scaleY = 0.f;
    SDL_RenderGetScale(sdl, &scaleX, &scaleY);
    if (scaleX != 1.f || scaleY != 1.f) return blit;
    SDL_Rect viewport;
    SDL_RenderGetViewport(sdl, &viewport);
    blit.origin = {viewport.x, viewport.y};
    blit.clip = viewport;
    if (SDL_RenderIsClipEnabled(sdl) == SDL_TRUE) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(sdl, &clip);
        // SDL gives its clip relative to the viewport: with the viewport at x 100, a clip at 20
        // starts at surface pixel 120.
        clip.x += viewport.x;
        clip.y += viewport.y;
        // When the two do not meet, the clip becomes an empty box, so that it does not stay at the
        // whole viewport.
        if (!SDL_IntersectRect(&clip, &viewport, &blit.clip)) blit.clip = SDL_Rect{0, 0, 0, 0};
    }
    blit.pixels = TexturePixels::Find(texture);
    return blit;
}

// Sends the batch and empties it. Without a renderer the vertices are simply dropped. The batch's
// texture and opacity are kept, so further quads of the same kind carry on without another flush.
void RenderContext::Flush() {
    if (!vertices.empty() && sdl != nullptr) {
        // SDL takes the blend mode with each queued draw, so the texture's own is put back at once.
        if (batchOpaque) SDL_SetTextureBlendMode(batchTexture, SDL_BLENDMODE_NONE);
        int w = 0;
        int h = 0;
        if (software && batchTexture != nullptr && SDL_QueryTexture(batchTexture, nullptr, nullptr, &w, &h) == 0) {
            // In software every quad is its own blit anyway: upright rectangles go straight to it,
            // without SDL first working out that the triangles make one.
            static constexpr int quadIndices[6] = {0, 1, 2, 0, 2, 3};
            // Looked up once for the batch, as all its quads share the texture, viewport and clip.
            const Blit blit = BlitFor(batchTexture);
            for (std::size_t q = 0; q + 4 <= vertices.size(); q += 4)
                if (!CopyRect(&vertices[q], w, h, blit))
                    SDL_RenderGeometry(sdl, batchTexture, &vertices[q], 4, quadIndices, 6);
        } else {
            // Untextured batches, which may hold fans, and everything on a GPU go out in a single
            // call using the gathered indices.
            SDL_RenderGeometry(sdl, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
        // The mode is set to blending, not read and restored, so a texture drawn as opaque is
        // expected to be a blending one otherwise.
        if (batchOpaque) SDL_SetTextureBlendMode(batchTexture, SDL_BLENDMODE_BLEND);
    }
    vertices.clear();
    indices.clear();
}

// The four arrays are emptied together, because recorded draws hold offsets into the other three.
void RenderContext::StartLook() {
    looked.clear();
    lookedPoints.clear();
    lookedVertices.clear();
    lookedOrder.clear();
}

// Replays the recorded draws that touch the box. Parts-only mode must be off by now: the Add
// methods would otherwise append to the very list being walked, and nothing would be drawn.
void RenderContext::DrawLooked(const SDL_Rect& box) {
    // The parts are those of the look already.
    const bool keeping = parts.keeping;
    // Hashing is switched off for the replay, or the same quads, fans and geometry would be added
    // as parts a second time.
    parts.keeping = false;
    for (const LookedDraw& draw : looked) {
        if (draw.kind == LookedDraw::EKind::Clip) {
            // Clips are replayed whatever the box, since the draws after them depend on them.
            SetClip(draw.clip ? &*draw.clip : nullptr);
            continue;
        }
        if (!SDL_HasIntersection(&draw.box, &box)) continue;
        switch (draw.kind) {
            case LookedDraw::EKind::Quad:
                AddQuad(draw.texture, draw.corners, draw.uv, draw.color, draw.opaque);
                break;
            case LookedDraw::EKind::Fan:
                AddFan(draw.corners[0], draw.color, lookedPoints.data() + draw.first, static_cast<int>(draw.count),
                       draw.rimColor);
                break;
            case LookedDraw::EKind::Geometry:
                AddGeometry(draw.texture,
                            std::vector<SDL_Vertex>(
                                lookedVertices.begin() + static_cast<std::ptrdiff_t>(draw.first),
                                lookedVertices.begin() + static_cast<std::ptrdiff_t>(draw.first + draw.count)),
                            std::vector<int>(
                                lookedOrder.begin() + static_cast<std::ptrdiff_t>(draw.orderFirst),
                                lookedOrder.begin() + static_cast<std::ptrdiff_t>(draw.orderFirst + draw.orderCount)));
                break;
            case LookedDraw::EKind::Clip:
                break;
        }
    }
    // The last batch goes out here, while the clip it was replayed under is still in force.
    Flush();
    parts.keeping = keeping;
}

}  // namespace moo
