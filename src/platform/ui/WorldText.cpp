#include "platform/ui/WorldText.h"

#include "platform/core/SceneObject.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"

#include <cmath>

namespace moo {

Bounds2D WorldText::Bounds() const {
    const Vector2 centre = GetTransform().Position().XY();
    // Before the first draw, a box about one line tall and a few letters wide.
    const Vector2 size = lastWorldSize == Vector2{} ? Vector2{fontSize * 3.f, fontSize * 1.2f} : lastWorldSize;
    return {centre, size * 0.5f};
}

void WorldText::Draw(RenderContext& context) {
    const float scale = std::abs(GetTransform().LossyScale().x);
    const float wantedPx = fontSize * scale * context.pixelsPerUnit;
    // A hidden label (a coin's value before it is picked up) costs SDL a full blend of nothing.
    if (text.empty() || wantedPx < 1.f || RenderContext::ToSdl(color).a == 0) return;
    // Rasterised at a few sizes per octave, so that camera zooms and scale tweens reuse them. In
    // software the label is drawn at its raster's own size (SDL scales a blended blit through a
    // copy, at several times the cost of a plain one): a size that holds is drawn exactly, and a
    // changing size (a squash, a pop) keeps the raster it has while it stays within an eighth of
    // it. Below its own size a changing label (popping in or out) is the full-size raster drawn
    // smaller: a raster for each size it passes would cost more than its blits.
    int rasterPx = TextureCache::BucketSize(static_cast<int>(std::ceil(wantedPx)));
    float shrink = wantedPx / static_cast<float>(rasterPx);
    if (context.software) {
        const auto near = [wantedPx](int px) { return std::abs(wantedPx - static_cast<float>(px)) <= static_cast<float>(px) / 8.f; };
        const int fullPx = context.RasterSize(fontSize * context.pixelsPerUnit);
        if (wantedPx == lastWantedPx || (!near(softwarePx) && wantedPx >= static_cast<float>(fullPx)))
            softwarePx = context.RasterSize(wantedPx);
        else if (!near(softwarePx))
            softwarePx = fullPx;
        rasterPx = softwarePx;
        shrink = near(rasterPx) ? 1.f : wantedPx / static_cast<float>(rasterPx);
    }
    lastWantedPx = wantedPx;
    detail::TextRequest request;
    request.text = text;
    request.rich = richText;
    request.bold = bold;
    request.color = color;
    request.alignment = EHorizontalAlignment::Center;
    request.pixelSize = rasterPx;
    // In the raster's pixels: a raster kept through a squash keeps its outline too.
    request.outlinePx = static_cast<int>(std::lround(outlineWidth * static_cast<float>(rasterPx) / fontSize));
    request.outlineColor = outlineColor;
    if (!rendered.Prepare(context.sdl, request)) return;

    const SDL_Point image = rendered.ImageSize();
    const SDL_Point origin = rendered.Origin();
    const Vector2 block = rendered.BlockSize();
    const Vector2 centre = context.WorldToPixel(GetTransform().Position().XY());
    // The block (not the outline margin) is centred on the position.
    float left = centre.x - (block.x * 0.5f + static_cast<float>(origin.x)) * shrink;
    float top = centre.y - (block.y * 0.5f + static_cast<float>(origin.y)) * shrink;
    if (context.software) {
        left = std::round(left);
        top = std::round(top);
    }
    const float w = static_cast<float>(image.x) * shrink;
    const float h = static_cast<float>(image.y) * shrink;
    lastWorldSize = Vector2{block.x, block.y} * (shrink / context.pixelsPerUnit);
    const SDL_FPoint corners[4] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
    // Labels stay unlit: a tinted light must not make numbers hard to read.
    context.AddQuad(rendered.Texture(), corners, RenderContext::ToSdl(Color::White().WithAlpha(color.a)));
}

}  // namespace moo
