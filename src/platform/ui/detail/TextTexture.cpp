#include "platform/ui/detail/TextTexture.h"

#include "platform/render/TexturePixels.h"

#include <algorithm>
#include <unordered_set>

namespace moo::detail {

namespace {

std::unordered_set<TextTexture*>& Live() {
    static std::unordered_set<TextTexture*> live;
    return live;
}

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

TextTexture::TextTexture() { Live().insert(this); }

TextTexture::~TextTexture() {
    Release();
    Live().erase(this);
}

void TextTexture::Release() {
    if (texture != nullptr) TexturePixels::Destroy(texture);
    texture = nullptr;
    owner = nullptr;
    hasLast = false;
}

void TextTexture::ForgetRenderer(SDL_Renderer* renderer) {
    for (TextTexture* t : Live())
        if (t->owner == renderer) t->Release();
}

bool TextTexture::Prepare(SDL_Renderer* renderer, const TextRequest& request) {
    if (hasLast && owner == renderer && last == request) return texture != nullptr;
    Release();
    last = request;
    hasLast = true;
    owner = renderer;
    icons.clear();
    blockSize = {};
    if (request.text.empty()) return false;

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
    resolvedPixelSize = px;
    blockSize = {layout.width, layout.height};

    const TextEffects effects{request.outlinePx, request.outlineColor, request.shadowPx, request.shadowColor};
    RasterisedText raster = Rasterise(layout, px, request.alignment, effects);
    ++rasterCount;
    icons = raster.icons;
    origin = raster.origin;
    if (!raster.surface || renderer == nullptr) return false;
    imageSize = {raster.surface->w, raster.surface->h};
    texture = TexturePixels::Create(renderer, *raster.surface);
    return texture != nullptr;
}

}  // namespace moo::detail
