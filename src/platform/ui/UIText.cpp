#include "platform/ui/UIText.h"

#include "platform/render/RenderContext.h"
#include "platform/ui/detail/UIDraw.h"
#include "platform/ui/detail/UITree.h"

#include <algorithm>
#include <cmath>

namespace moo {

namespace {

int Pixels(float canvasUnits, float ppu) { return static_cast<int>(std::lround(canvasUnits * ppu)); }

float& Scale() {
    static float scale = 1.f;
    return scale;
}

}  // namespace

float UIText::TextScale() { return Scale(); }
void UIText::SetTextScale(float scale) { Scale() = std::clamp(scale, 0.5f, 2.f); }

float UIText::ResolvedFontSize() const {
    return static_cast<float>(rendered.ResolvedPixelSize()) / resolvedPixelsPerUnit;
}

bool UIText::Overflows() const {
    const Vector2 block = rendered.BlockSize();
    return block.x > drawnBoxPixels.x + 0.5f || block.y > drawnBoxPixels.y + 0.5f;
}

void UIText::DrawUI(detail::UIDrawContext& context, const detail::UINode& node) {
    const float ppu = context.PixelsPerUnit();
    resolvedPixelsPerUnit = ppu;
    detail::TextRequest request;
    request.text = text;
    request.rich = richText;
    request.bold = bold;
    request.color = color;
    request.alignment = alignment.horizontal;
    request.lineSpacing = lineSpacing;
    // A larger text grows a label sized to fit as far as its box allows, never below its own
    // smallest size: a layout that holds its words at the normal scale holds them at the larger one.
    const float scale = TextScale();
    request.pixelSize = Pixels(fontSize * scale, ppu);
    request.autoSize = autoSize;
    request.minPixelSize = Pixels(minSize, ppu);
    request.maxPixelSize = Pixels(maxSize * scale, ppu);
    request.wrap = wrap;
    drawnBoxPixels = {std::floor(node.layout.width * ppu), std::floor(node.layout.height * ppu)};
    // The box matters only to wrapping and sizing; leaving it out otherwise lets more labels share a rendering.
    if (wrap || autoSize) request.box = drawnBoxPixels;
    request.outlinePx = Pixels(outlineWidth, ppu);
    request.outlineColor = outlineColor;
    request.shadowPx = {Pixels(shadowOffset.x, ppu), Pixels(shadowOffset.y, ppu)};
    request.shadowColor = shadowColor;
    if (!rendered.Prepare(context.Render().textures, request)) return;

    // The block is aligned in the layout box (canvas units, y up), then mapped to the screen.
    const Vector2 block = rendered.BlockSize() / ppu;
    const UIRect& box = node.layout;
    const float left = box.x + (box.width - block.x) * alignment.HorizontalFraction();
    const float top = box.YMax() - (box.height - block.y) * alignment.VerticalFraction();
    const SDL_Point origin = rendered.Origin();
    const SDL_Point image = rendered.ImageSize();
    const Vector2 imageTopLeft{left - static_cast<float>(origin.x) / ppu, top + static_cast<float>(origin.y) / ppu};
    auto toScreen = [&](float px, float py, float pw, float ph) {
        const Vector2 a = imageTopLeft + Vector2{px / ppu, -py / ppu};
        const Vector2 b = a + Vector2{pw / ppu, -ph / ppu};
        return node.toScreen.Apply(UIRect::FromMinMax(a, b));
    };

    const Color tint = StateTint();
    const float alpha = color.a * tint.a * node.alpha;
    const Color vertex{tint.r, tint.g, tint.b, alpha};
    context.Quad(rendered.Texture(), toScreen(0.f, 0.f, static_cast<float>(image.x), static_cast<float>(image.y)),
                 {0.f, 0.f, 1.f, 1.f}, vertex, node);
    for (const detail::IconPlacement& icon : rendered.Icons()) {
        if (icon.sprite < 0 || icon.sprite >= static_cast<int>(spriteArt.size())) continue;
        const int sizePx = static_cast<int>(std::lround(icon.box.w));
        SDL_Texture* art = context.Render().Art(spriteArt[static_cast<std::size_t>(icon.sprite)], sizePx, sizePx);
        context.Quad(art, toScreen(icon.box.x, icon.box.y, icon.box.w, icon.box.h), {0.f, 0.f, 1.f, 1.f},
                     Color{tint.r, tint.g, tint.b, alpha}, node);
    }
}

}  // namespace moo
