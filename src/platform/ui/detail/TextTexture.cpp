/*
 * Keeps one label's image from draw to draw and makes a new one only when the request changes.
 * Prepare compares the request with the last one, then asks the texture store under a key built
 * from the request, passing a callback that renders the label. Render parses the text, settles the
 * pixel size, lays out, rasterises and uploads.
 */
#include "platform/ui/detail/TextTexture.h"

#include "platform/render/TexturePixels.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <iterator>

namespace moo::detail {

namespace {

/// A float by its bits: keys equal where the floats compare equal.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value == 0.f ? 0.f : value); }

// Alpha is left out because the letters are laid out at full alpha. A label that fades therefore
// keeps its image, and its user has to apply the alpha when drawing.
bool SameRgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TextLayout LayOutRequest(const TextRequest& r, const std::vector<RichRun>& runs, int px) {
    return LayOut(runs, px, r.bold, r.color.WithAlpha(1.f), r.wrap ? r.box.x : 0.f, r.lineSpacing);
}

}  // namespace

bool TextRequest::operator==(const TextRequest& o) const {
    return text == o.text && rich == o.rich && bold == o.bold && SameRgb(color, o.color) && alignment == o.alignment &&
           lineSpacing == o.lineSpacing && pixelSize == o.pixelSize && autoSize == o.autoSize &&
           minPixelSize == o.minPixelSize && maxPixelSize == o.maxPixelSize && box == o.box && wrap == o.wrap &&
           outlinePx == o.outlinePx && outlineColor == o.outlineColor && shadowPx.x == o.shadowPx.x &&
           shadowPx.y == o.shadowPx.y && shadowColor == o.shadowColor;
}

// Covers what operator== compares, so labels with equal requests get equal keys. The text goes
// last, with its length in front, so a bar inside it can't be taken for a separator. The size
// limits are written as 0 without autoSize, as Render ignores them then.
std::string TextRequest::Key() const {
    std::string key;
    auto out = std::back_inserter(key);
    fmt::format_to(
        out, "{}|{}|{}|{}|{:x},{:x},{:x}|{:x}|{}|{}|{}|{:x},{:x}|{}|{}|{:x},{:x},{:x},{:x}|{},{}|{:x},{:x},{:x},{:x}|",
        text.size(), rich, bold, static_cast<int>(alignment), Bits(color.r), Bits(color.g), Bits(color.b),
        Bits(lineSpacing), pixelSize, autoSize ? minPixelSize : 0, autoSize ? maxPixelSize : 0, Bits(box.x),
        Bits(box.y), wrap, outlinePx, Bits(outlineColor.r), Bits(outlineColor.g), Bits(outlineColor.b),
        Bits(outlineColor.a), shadowPx.x, shadowPx.y, Bits(shadowColor.r), Bits(shadowColor.g), Bits(shadowColor.b),
        Bits(shadowColor.a));
    key += text;
    return key;
}

TextTexture::TextTexture() = default;

TextTexture::~TextTexture() = default;

const std::vector<IconPlacement>& TextTexture::Icons() const {
    static const std::vector<IconPlacement> none;
    return shown ? shown->icons : none;
}

void TextTexture::Release() {
    shown.reset();
    owner = nullptr;
    hasLast = false;
}

bool TextTexture::Prepare(TextureStore* store, const TextRequest& request) {
    // A request that gave no texture is remembered too, so it returns false again without another
    // attempt. An image marked as released is made anew even when nothing else changed.
    if (hasLast && owner == store && last == request && !(shown && shown->released)) return Texture() != nullptr;
    Release();
    last = request;
    hasLast = true;
    owner = store;
    if (request.text.empty()) return false;
    SDL_Renderer* renderer = store != nullptr ? store->Renderer() : nullptr;
    if (renderer == nullptr) {
        // Laid out, but with nothing to draw into: nothing is kept.
        shown = Render(nullptr, request);
        ++rasterCount;
        return false;
    }
    // The count rises inside the callback, so it covers only the images this label rendered
    // itself.
    shown = std::static_pointer_cast<const Rendered>(store->Label(request.Key(), [&] {
        ++rasterCount;
        return Render(renderer, request);
    }));
    return Texture() != nullptr;
}

std::shared_ptr<TextTexture::Rendered> TextTexture::Render(SDL_Renderer* renderer, const TextRequest& request) {
    auto rendered = std::make_shared<Rendered>();
    const std::vector<RichRun> runs = request.rich ? RichText::Parse(request.text) : RichText::Plain(request.text);
    int px = std::max(1, request.pixelSize);
    TextLayout layout;
    if (request.autoSize) {
        // The largest size that fits; the smallest when none does.
        int lo = std::max(1, std::min(request.minPixelSize, request.maxPixelSize));
        int hi = std::max(lo, request.maxPixelSize);
        px = lo;
        layout = LayOutRequest(request, runs, lo);
        while (lo < hi) {
            // Rounds up so that the range shrinks at each step: with lo 15 and hi 16, rounding
            // down would test 15 for ever. From 10 to 20 with 16 as the largest fit, it tries 15,
            // 18, 16 and 17 and ends at 16. The search relies on smaller sizes fitting whenever a
            // larger one does.
            const int mid = (lo + hi + 1) / 2;
            TextLayout candidate = LayOutRequest(request, runs, mid);
            if (candidate.FitsIn(request.box)) {
                lo = mid;
                px = mid;
                layout = std::move(candidate);
            } else {
                hi = mid - 1;
            }
        }
    } else {
        layout = LayOutRequest(request, runs, px);
    }
    rendered->resolvedPixelSize = px;
    rendered->blockSize = {layout.width, layout.height};

    const TextEffects effects{request.outlinePx, request.outlineColor, request.shadowPx, request.shadowColor};
    RasterisedText raster = Rasterise(layout, px, request.alignment, effects);
    rendered->icons = raster.icons;
    rendered->origin = raster.origin;
    // Size, block and icons are filled in before this point, so a render without a renderer still
    // reports its layout, only with no texture.
    if (!raster.surface || renderer == nullptr) return rendered;
    rendered->imageSize = {raster.surface->w, raster.surface->h};
    rendered->texture = TexturePixels::Create(renderer, *raster.surface);
    return rendered;
}

}  // namespace moo::detail
