/*
 * Gives a label the texture for its text request and avoids painting the same text twice. Prepare
 * tries three steps in order: the label's own last request, a list of recent renderings shared by
 * all labels, and finally Render, which parses, lays out, rasterises and uploads. A rendering is
 * held by shared pointers from the labels showing it and from the list, and its texture is
 * destroyed with the last of them. ForgetRenderer makes both sides let go of what was made with
 * one renderer.
 */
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

/// The recent renderings, the newest last, and their bytes.
struct Recent {
    std::vector<std::shared_ptr<const TextTexture::Rendered>> renderings;
    std::size_t bytes = 0;
};

Recent& Kept() {
    static Recent kept;
    return kept;
}

std::size_t BytesOf(const TextTexture::Rendered& r) {
    return static_cast<std::size_t>(r.imageSize.x) * static_cast<std::size_t>(r.imageSize.y) * 4u;
}

bool SameRgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The text is laid out at full opacity, whatever alpha the request has; together with the
// comparison below, which ignores that alpha, this lets a fading label keep its texture.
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

TextTexture::Rendered::~Rendered() {
    if (texture != nullptr) TexturePixels::Destroy(texture);
}

const std::vector<IconPlacement>& TextTexture::Icons() const {
    static const std::vector<IconPlacement> none;
    return shown ? shown->icons : none;
}

void TextTexture::Release() {
    shown.reset();
    owner = nullptr;
    hasLast = false;
}

// Labels and list must both release: a reference left in either would keep a texture of this
// renderer alive.
void TextTexture::ForgetRenderer(SDL_Renderer* renderer) {
    for (TextTexture* t : Live())
        if (t->owner == renderer) t->Release();
    Recent& kept = Kept();
    std::erase_if(kept.renderings, [&kept, renderer](const auto& r) {
        if (r->renderer != renderer) return false;
        kept.bytes -= std::min(kept.bytes, BytesOf(*r));
        return true;
    });
}

bool TextTexture::Prepare(SDL_Renderer* renderer, const TextRequest& request) {
    // Failures are remembered as well: a repeated request without a texture returns false at once
    // instead of being rendered again.
    if (hasLast && owner == renderer && last == request) return Texture() != nullptr;
    Release();
    last = request;
    hasLast = true;
    owner = renderer;
    if (request.text.empty()) return false;
    Recent& kept = Kept();
    const auto found = std::find_if(kept.renderings.rbegin(), kept.renderings.rend(), [&](const auto& r) {
        return r->renderer == renderer && r->request == request;
    });
    if (found != kept.renderings.rend()) {
        // found is a reverse iterator, so found.base() - 1 is the forward iterator to the same
        // element. The rotation moves it to the end and shifts the later ones down, keeping their
        // order.
        shown = *found;
        // The newest again: it goes last.
        std::rotate(found.base() - 1, found.base(), kept.renderings.end());
        return Texture() != nullptr;
    }
    shown = Render(renderer, request);
    ++rasterCount;
    if (renderer != nullptr) {
        kept.renderings.push_back(shown);
        kept.bytes += BytesOf(*shown);
        std::size_t oldest = 0;
        // Drops from the oldest end until the total fits, but never the rendering just added, even
        // if that alone exceeds the limit. A dropped one lives on while a label still shows it.
        while (kept.bytes > keptBytes && oldest + 1 < kept.renderings.size())
            kept.bytes -= std::min(kept.bytes, BytesOf(*kept.renderings[oldest++]));
        kept.renderings.erase(kept.renderings.begin(), kept.renderings.begin() + static_cast<std::ptrdiff_t>(oldest));
    }
    return Texture() != nullptr;
}

std::shared_ptr<const TextTexture::Rendered> TextTexture::Render(SDL_Renderer* renderer, const TextRequest& request) {
    auto rendered = std::make_shared<Rendered>();
    rendered->renderer = renderer;
    rendered->request = request;
    const std::vector<RichRun> runs = request.rich ? RichText::Parse(request.text) : RichText::Plain(request.text);
    int px = std::max(1, request.pixelSize);
    TextLayout layout;
    if (request.autoSize) {
        // The largest size that fits; the smallest when none does.
        int lo = std::max(1, std::min(request.minPixelSize, request.maxPixelSize));
        int hi = std::max(lo, request.maxPixelSize);
        px = lo;
        // Laid out before the search, so there is a result to use even if no size fits the box.
        layout = LayOutRequest(request, runs, lo);
        while (lo < hi) {
            // Rounded up so that the range always shrinks: with lo 10 and hi 11, mid is 11, and
            // either outcome ends the loop. Rounding down would give 10 again and never finish if
            // it fits.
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
    // Without a renderer the size, origin and icons are still filled in, so the text can be
    // measured without a texture.
    if (!raster.surface || renderer == nullptr) return rendered;
    rendered->imageSize = {raster.surface->w, raster.surface->h};
    rendered->texture = TexturePixels::Create(renderer, *raster.surface);
    return rendered;
}

}  // namespace moo::detail
