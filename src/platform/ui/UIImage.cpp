#include "platform/ui/UIImage.h"

#include "platform/render/ArtLibrary.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/detail/UIDraw.h"
#include "platform/ui/detail/UITree.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace moo {

namespace {

/// The raster size for art drawn at this many pixels, as the back end rasterises it.
int RasterPx(detail::UIDrawContext& context, float px) { return context.Render().RasterSize(px); }

/// An upright box drawn at about its texture's size, where the back end blits such boxes: moved
/// onto whole pixels at exactly that size, so that the game's blitter draws it unscaled.
UIRect SnappedToTexture(detail::UIDrawContext& context, const detail::UINode& node, const UIRect& screen,
                        int textureWidth, int textureHeight) {
    if (node.angle != 0.f) return screen;
    SDL_FPoint corners[4] = {
        {screen.x, screen.y}, {screen.XMax(), screen.y}, {screen.XMax(), screen.YMax()}, {screen.x, screen.YMax()}};
    if (!context.Render().SnapToTexture(corners, textureWidth, textureHeight)) return screen;
    return UIRect::FromMinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
}

constexpr UIRect wholeUv{0.f, 0.f, 1.f, 1.f};

/// Where one axis of a nine-slice is cut, on screen and in the texture.
struct SliceCuts {
    float screen[4];
    float uv[4];
    /// The border in texels.
    int texels;
};

/// The border is cut at whole texture pixels and leaves at least one for the middle, so the middle
/// piece always has art to stretch; the screen border is that same border, kept within half the box
/// (a box too small for its borders squeezes the corners instead of overlapping them).
SliceCuts CutSlices(float borderArtPx, int naturalPx, int texturePx, float screenPerArtPx, float start, float size) {
    const float texelsPerArtPx = static_cast<float>(texturePx) / static_cast<float>(std::max(naturalPx, 1));
    const int texels =
        std::clamp(static_cast<int>(std::lround(std::max(borderArtPx, 0.f) * texelsPerArtPx)), 0, (texturePx - 1) / 2);
    const float u = static_cast<float>(texels) / static_cast<float>(texturePx);
    const float b = std::min(static_cast<float>(texels) / texelsPerArtPx * screenPerArtPx, size * 0.5f);
    // Whole pixels at every cut: neighbouring parts then meet without a seam of blended edges.
    const float outer0 = std::round(start);
    const float outer1 = std::round(start + size);
    const float inner0 = std::round(start + b);
    const float inner1 = std::max(inner0, std::round(start + size - b));
    return {{outer0, inner0, inner1, std::max(inner1, outer1)}, {0.f, u, 1.f - u, 1.f}, texels};
}

}  // namespace

UIRect UIImage::DrawnRect(const UIRect& box) const {
    if (!preserveAspect || sprite.empty() || box.width <= 0.f || box.height <= 0.f) return box;
    const float aspect = ArtLibrary::Instance().NaturalAspect(sprite);
    if (aspect <= 0.f) return box;
    UIRect fitted = box;
    if (box.width / box.height > aspect) {
        fitted.width = box.height * aspect;
        fitted.x = box.x + (box.width - fitted.width) * 0.5f;
    } else {
        fitted.height = box.width / aspect;
        fitted.y = box.y + (box.height - fitted.height) * 0.5f;
    }
    return fitted;
}

void UIImage::DrawUI(detail::UIDrawContext& context, const detail::UINode& node) {
    const Color c = DrawnColor(node);
    if (c.a <= 0.f) return;
    const UIRect drawn = DrawnRect(node.layout);
    const UIRect screen = node.toScreen.Apply(drawn);
    if (type == EType::Sliced && !sprite.empty()) {
        DrawSliced(context, node, screen, c);
        return;
    }
    SDL_Texture* texture = nullptr;
    const float ppu = context.PixelsPerUnit();
    int textureWidth = RasterPx(context, drawn.width * ppu);
    int textureHeight = RasterPx(context, drawn.height * ppu);
    if (!sprite.empty()) {
        // Art in a pop or a zoom is drawn from its nearest kept size while the new one is made.
        const TextureStore::Raster raster = context.Render().PacedArt(sprite, textureWidth, textureHeight);
        texture = raster.texture;
        if (texture != nullptr) {
            textureWidth = raster.width;
            textureHeight = raster.height;
        }
    }
    if (type == EType::Filled) {
        DrawFilled(context, node, screen, texture, c);
    } else if (texture == nullptr && cornerRadius > 0.f) {
        const float radius = cornerRadius * std::abs(node.toScreen.sx);
        if (!DrawPlainBox(context, node, drawn, screen, c, radius)) context.RoundedBox(screen, radius, c, node);
    } else if (texture != nullptr) {
        context.Quad(texture, SnappedToTexture(context, node, screen, textureWidth, textureHeight), wholeUv, c, node);
    } else if (!DrawPlainBox(context, node, drawn, screen, c, 0.f)) {
        context.Quad(nullptr, screen, wholeUv, c, node);
    }
}

bool UIImage::DrawPlainBox(detail::UIDrawContext& context, const detail::UINode& node, const UIRect& drawn,
                           const UIRect& screen, Color c, float radius) {
    const float ppu = context.PixelsPerUnit();
    SDL_FRect box{screen.x, screen.y, screen.width, screen.height};
    SDL_Texture* white =
        context.Render().PlainBoxArt(box, drawn.width * ppu, drawn.height * ppu, radius, node.angle == 0.f);
    if (white == nullptr) return false;
    context.Quad(white, {box.x, box.y, box.w, box.h}, wholeUv, c, node);
    return true;
}

void UIImage::DrawSliced(detail::UIDrawContext& context, const detail::UINode& node, const UIRect& screen, Color c) {
    const SDL_Point natural = ArtLibrary::Instance().NaturalSize(sprite);
    const float k = context.PixelsPerUnit() * sliceScale;
    const int textureWidth = RasterPx(context, static_cast<float>(natural.x) * k);
    const int textureHeight = RasterPx(context, static_cast<float>(natural.y) * k);
    SDL_Texture* texture = context.Render().Art(sprite, textureWidth, textureHeight);
    const SliceCuts xs = CutSlices(sliceBorder, natural.x, textureWidth, sliceScale * std::abs(node.toScreen.sx),
                                   screen.x, screen.width);
    const SliceCuts ys = CutSlices(sliceBorder, natural.y, textureHeight, sliceScale * std::abs(node.toScreen.sy),
                                   screen.y, screen.height);
    // Where the back end blits the box whole, it is put together once at its size.
    const TextureStore::Slices slices{textureWidth,
                                      textureHeight,
                                      xs.texels,
                                      ys.texels,
                                      static_cast<int>(xs.screen[1] - xs.screen[0]),
                                      static_cast<int>(xs.screen[3] - xs.screen[2]),
                                      static_cast<int>(ys.screen[1] - ys.screen[0]),
                                      static_cast<int>(ys.screen[3] - ys.screen[2])};
    const int w = static_cast<int>(xs.screen[3] - xs.screen[0]);
    const int h = static_cast<int>(ys.screen[3] - ys.screen[0]);
    if (const TextureStore::Raster box = context.Render().SlicedArt(sprite, slices, w, h, node.angle == 0.f);
        box.texture) {
        context.Quad(box.texture, {xs.screen[0], ys.screen[0], static_cast<float>(w), static_cast<float>(h)}, wholeUv,
                     c, node);
        return;
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const UIRect part{xs.screen[col], ys.screen[row], xs.screen[col + 1] - xs.screen[col],
                              ys.screen[row + 1] - ys.screen[row]};
            const UIRect uv{xs.uv[col], ys.uv[row], xs.uv[col + 1] - xs.uv[col], ys.uv[row + 1] - ys.uv[row]};
            context.Quad(texture, part, uv, c, node);
        }
}

void UIImage::DrawFilled(detail::UIDrawContext& context, const detail::UINode& node, const UIRect& screen,
                         SDL_Texture* texture, Color c) {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.f) return;
    if (fillMethod == EFillMethod::Horizontal) {
        const float w = screen.width * amount;
        const UIRect part{fillFromEnd ? screen.XMax() - w : screen.x, screen.y, w, screen.height};
        const UIRect uv{fillFromEnd ? 1.f - amount : 0.f, 0.f, amount, 1.f};
        context.Quad(texture, part, uv, c, node);
        return;
    }
    if (fillMethod == EFillMethod::Vertical) {
        // Screen y points down: growing from the bottom keeps the lower part.
        const float h = screen.height * amount;
        const UIRect part{screen.x, fillFromEnd ? screen.y : screen.YMax() - h, screen.width, h};
        const UIRect uv{0.f, fillFromEnd ? 0.f : 1.f - amount, 1.f, amount};
        context.Quad(texture, part, uv, c, node);
        return;
    }
    if (amount >= 1.f) {
        context.Quad(texture, screen, wholeUv, c, node);
        return;
    }
    // Radial: a fan from the centre to the box's edge, swept from the top.
    const Vector2 centre = screen.Center();
    const float hw = screen.width * 0.5f;
    const float hh = screen.height * 0.5f;
    const float side = fillClockwise ? 1.f : -1.f;
    auto edgePoint = [&](float degrees) {
        const float a = degrees * Mathf::Deg2Rad;
        const Vector2 d{side * std::sin(a), -std::cos(a)};
        const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f;
        const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    const float corner = std::atan2(hw, hh) * Mathf::Rad2Deg;
    const float end = amount * 360.f;
    std::vector<float> angles{0.f};
    for (float k : {corner, 180.f - corner, 180.f + corner, 360.f - corner})
        if (k > 0.f && k < end) angles.push_back(k);
    angles.push_back(end);
    std::vector<SDL_FPoint> points{{centre.x, centre.y}};
    for (float a : angles) {
        const Vector2 p = edgePoint(a);
        points.push_back({p.x, p.y});
    }
    std::vector<SDL_FPoint> uv;
    for (const SDL_FPoint& p : points)
        uv.push_back({screen.width > 0.f ? (p.x - screen.x) / screen.width : 0.f,
                      screen.height > 0.f ? (p.y - screen.y) / screen.height : 0.f});
    context.Fan(texture, points, uv, c, node);
}

}  // namespace moo
