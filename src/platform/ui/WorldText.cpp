#include "platform/ui/WorldText.h"

#include "platform/core/SceneObject.h"
#include "platform/render/RenderContext.h"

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
    // Rasterised at a few sizes per octave, so that camera zooms and scale tweens reuse them; the
    // back end decides how a changing size follows its raster.
    float shrink = 1.f;
    const int rasterPx = context.LabelRasterSize(wantedPx, fontSize * context.pixelsPerUnit, sizing, shrink);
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
    if (!rendered.Prepare(context.textures, request)) return;

    const SDL_Point image = rendered.ImageSize();
    const SDL_Point origin = rendered.Origin();
    const Vector2 block = rendered.BlockSize();
    const Vector2 centre = context.WorldToPixel(GetTransform().Position().XY());
    // The block (not the outline margin) is centred on the position.
    const float left = centre.x - (block.x * 0.5f + static_cast<float>(origin.x)) * shrink;
    const float top = centre.y - (block.y * 0.5f + static_cast<float>(origin.y)) * shrink;
    const float w = static_cast<float>(image.x) * shrink;
    const float h = static_cast<float>(image.y) * shrink;
    lastWorldSize = Vector2{block.x, block.y} * (shrink / context.pixelsPerUnit);
    // Labels stay unlit: a tinted light must not make numbers hard to read.
    context.AddLabel(rendered.Texture(), {left, top, w, h}, RenderContext::ToSdl(Color::White().WithAlpha(color.a)));
}

}  // namespace moo
