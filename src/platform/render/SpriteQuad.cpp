/*
 * Places a rectangle in the world through a transform, then turns its corners into pixels and
 * queues art on them. Of builds the corners that the other methods read. Draw settles the tint and
 * pixel size first, then tries three ways in order: an upright or turned copy at its own size in
 * software, the plain raster, and last the texture reworked by the material's effects.
 * CoversOutput repeats Draw's tint and size sums without queuing anything, so the two must change
 * together.
 */
#include "platform/render/SpriteQuad.h"

#include "platform/core/Transform.h"
#include "platform/render/EffectLooks.h"
#include "platform/render/Material.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TintedCopies.h"
#include "platform/render/TurnedCopies.h"

#include <array>
#include <cmath>

namespace moo {

namespace {

/// In software, a card turned about z (not squashed, not mirrored) drawn from a kept turned
/// copy of its art. False when the quad is not such a card.
bool DrawTurned(RenderContext& context, const std::string& art, const SDL_FPoint (&pixels)[4], int widthPx,
                int heightPx, bool flipX, bool flipY, SDL_Color color) {
    // Edge vectors from the top left corner: a runs along the top, b down the left side. Each
    // false return below comes before anything is queued, so Draw can carry on with its ordinary
    // path without drawing the card twice.
    const float ax = pixels[1].x - pixels[0].x;
    const float ay = pixels[1].y - pixels[0].y;
    const float bx = pixels[3].x - pixels[0].x;
    const float by = pixels[3].y - pixels[0].y;
    const float top = std::sqrt(ax * ax + ay * ay);
    const float side = std::sqrt(bx * bx + by * by);
    if (!RenderContext::NearRasterSize(top, widthPx) || !RenderContext::NearRasterSize(side, heightPx)) return false;
    // The dot product lets the corner be about one degree off square (cosine up to 0.02). The
    // cross product is positive for an unmirrored card in y-down pixels: a = (w, 0) and b = (0, h)
    // give w * h, while a mirrored one gives a negative value and an edge-on one zero.
    if (std::abs(ax * bx + ay * by) > 0.02f * top * side || ax * by - ay * bx <= 0.f) return false;
    // Screen y points down: a counter-clockwise turn has the top edge rising to the right.
    const int step = TurnedCopies::AngleStep(std::atan2(-ay, ax) * Mathf::Rad2Deg);
    const float cx = (pixels[0].x + pixels[1].x + pixels[2].x + pixels[3].x) * 0.25f;
    const float cy = (pixels[0].y + pixels[1].y + pixels[2].y + pixels[3].y) * 0.25f;
    // A box of exactly w by h pixels around the card's centre, starting on a whole pixel so that
    // the copy is neither scaled nor resampled. With cx = 100 and w = 64 it runs from 68 to 132.
    auto box = [cx, cy](int w, int h) {
        const float left = std::round(cx - static_cast<float>(w) * 0.5f);
        const float upper = std::round(cy - static_cast<float>(h) * 0.5f);
        const float right = left + static_cast<float>(w);
        const float lower = upper + static_cast<float>(h);
        return std::array<SDL_FPoint, 4>{SDL_FPoint{left, upper}, {right, upper}, {right, lower}, {left, lower}};
    };
    // A steady tint comes as a tinted copy, turned as it is.
    const SDL_Color asked = color;
    const TextureStore::Raster raster = context.ArtFor(art, widthPx, heightPx, color);
    if (raster.texture == nullptr) return false;
    if (step == 0) {
        // Near enough unturned: the art itself, upright.
        const auto upright = box(raster.width, raster.height);
        SDL_FPoint corners[4] = {upright[0], upright[1], upright[2], upright[3]};
        context.AddRaster(raster, corners, flipX, flipY, color);
        return true;
    }
    // ArtFor may have changed the colour, which means the tint is already in the raster. The look
    // then carries the tint asked for, so that turned copies of differently tinted rasters stay
    // apart; 0 stands for the untinted art.
    const std::uint32_t look = TintedCopies::Key(color) != TintedCopies::Key(asked) ? TintedCopies::Key(asked) : 0u;
    int w = raster.width;
    int h = raster.height;
    SDL_Texture* texture = context.textures->GetTurned(art, raster, look, flipX, flipY, step, w, h);
    if (texture == nullptr) return false;
    // The turned copy already holds the flips.
    const auto turned = box(w, h);
    const SDL_FPoint corners[4] = {turned[0], turned[1], turned[2], turned[3]};
    context.AddQuad(texture, corners, color);
    return true;
}

}  // namespace

SpriteQuad SpriteQuad::Of(const Transform& transform, Vector2 size, Vector2 pivot, Vector2 extraScale,
                          float extraTurn) {
    // A negative scale makes w or h negative, which swaps the sides and mirrors the corners, while
    // drawnSize stays positive. With a width of 2, a scale of -1 and a pivot of 0.5, w is -2, left
    // is 1 and right is -1.
    const Vector3 scale = transform.LossyScale();
    Quaternion rotation = transform.Rotation();
    // Multiplied on the right, so the extra turn happens in the card's own plane before the
    // transform's rotation tilts it.
    if (extraTurn != 0.f) rotation = rotation * Quaternion::AngleAxis(extraTurn, Vector3::Forward());
    const Vector3 origin = transform.Position();
    const float w = size.x * scale.x * extraScale.x;
    const float h = size.y * scale.y * extraScale.y;
    const float left = -pivot.x * w;
    const float right = (1.f - pivot.x) * w;
    const float bottom = -pivot.y * h;
    const float top = (1.f - pivot.y) * h;
    SpriteQuad q;
    q.corners[0] = origin + rotation * Vector3{left, top, 0.f};
    q.corners[1] = origin + rotation * Vector3{right, top, 0.f};
    q.corners[2] = origin + rotation * Vector3{right, bottom, 0.f};
    q.corners[3] = origin + rotation * Vector3{left, bottom, 0.f};
    q.drawnSize = {std::abs(w), std::abs(h)};
    return q;
}

Bounds2D SpriteQuad::Bounds() const {
    // Starts as a point on the first corner; starting from the origin would stretch the bounds to
    // include it.
    Bounds2D b{corners[0].XY(), {0.f, 0.f}};
    for (int i = 1; i < 4; ++i) b.Encapsulate(corners[i].XY());
    return b;
}

void SpriteQuad::PixelCorners(const RenderContext& context, SDL_FPoint (&pixels)[4]) const {
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = context.WorldToPixel(corners[i].XY());
        pixels[i] = {p.x, p.y};
    }
}

Color SpriteQuad::DrawnTint(const RenderContext& context, Color tint, const Material* material) {
    if (material != nullptr) tint = tint * material->MainColor();
    // The light's alpha is forced to 1, so lighting changes the colour but never the transparency.
    return tint * context.light.WithAlpha(1.f);
}

bool SpriteQuad::CoversOutput(const RenderContext& context, const std::string& art, Color tint,
                              const Material* material) const {
    // Asked of every world renderer each frame: the cheap tests first.
    if (!context.software || art.empty() || !context.textures->HasOpaqueRaster(art)) return false;
    // Effects are drawn from a reworked picture, so the plain art being opaque proves nothing
    // about them.
    if (material != nullptr && EffectLooks::Affects(*material)) return false;
    if (RenderContext::ToSdl(DrawnTint(context, tint, material)).a != 0xFF) return false;
    const int widthPx = context.RasterSize(drawnSize.x * context.pixelsPerUnit);
    const int heightPx = context.RasterSize(drawnSize.y * context.pixelsPerUnit);
    if (!context.textures->KnownOpaque(art, widthPx, heightPx)) return false;
    SDL_FPoint pixels[4];
    PixelCorners(context, pixels);
    if (!context.SnapToTexture(pixels, widthPx, heightPx)) return false;
    // Minimum and maximum are needed because a mirrored card has its left and right, or top and
    // bottom, corners swapped.
    const float left = std::min(pixels[0].x, pixels[1].x);
    const float right = std::max(pixels[0].x, pixels[1].x);
    const float upper = std::min(pixels[0].y, pixels[3].y);
    const float lower = std::max(pixels[0].y, pixels[3].y);
    return left <= 0.f && upper <= 0.f && right >= context.outputSize.x && lower >= context.outputSize.y;
}

void SpriteQuad::Draw(RenderContext& context, const std::string& art, Color tint, bool flipX, bool flipY,
                      const Material* material) const {
    if (art.empty()) return;
    tint = DrawnTint(context, tint, material);
    // Nothing shows below one step of alpha, and SDL would still blend every pixel.
    if (RenderContext::ToSdl(tint).a == 0) return;

    // Rasterised for the unturned card, so that a flip about y does not ask for new sizes.
    const int widthPx = context.RasterSize(drawnSize.x * context.pixelsPerUnit);
    const int heightPx = context.RasterSize(drawnSize.y * context.pixelsPerUnit);
    // A card with either side above 4096 pixels is left out entirely, before any texture is asked
    // for.
    if (widthPx > 4096 || heightPx > 4096) return;
    const bool effects = material != nullptr && EffectLooks::Affects(*material);
    SDL_FPoint pixels[4];
    PixelCorners(context, pixels);
    if (context.software && !effects &&
        DrawTurned(context, art, pixels, widthPx, heightPx, flipX, flipY, RenderContext::ToSdl(tint)))
        return;

    // Converted afresh: DrawTurned took its colour by value, so a change made there before it gave
    // up does not reach this path.
    SDL_Color color = RenderContext::ToSdl(tint);
    if (!effects) {
        context.AddRaster(context.ArtFor(art, widthPx, heightPx, color), pixels, flipX, flipY, color);
        return;
    }
    SDL_Texture* texture = context.textures->GetEffect(art, widthPx, heightPx, *material);
    if (texture == nullptr) return;  // dissolved away
    // The result is ignored on purpose of the flow here: the quad is queued whether or not its
    // corners could be snapped.
    context.SnapToTexture(pixels, widthPx, heightPx);
    // Flips swap texture coordinates and leave the corners alone. With flipX, u0 is 1 and u1 is 0,
    // so the top left corner shows the art's top right.
    const float u0 = flipX ? 1.f : 0.f;
    const float u1 = 1.f - u0;
    const float v0 = flipY ? 1.f : 0.f;
    const float v1 = 1.f - v0;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    context.AddQuad(texture, pixels, uv, color);
}

}  // namespace moo
