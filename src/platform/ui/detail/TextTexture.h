#pragma once
// A label's rendered text, kept as a texture until what it shows changes (text, size, colour,
// box, effects). Used by screen labels and world labels alike. The renderings are entries of the
// render system's TextureStore: labels that ask for the same text share one, and recent ones are
// kept for the labels to come (rasterising a label costs up to a millisecond, and the numbers on
// orbs come back again and again). When the store lets a rendering go (it goes with its render
// system), the label renders again on its next draw.

#include "platform/core/Math.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/UIAlignment.h"
#include "platform/ui/detail/TextLayout.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace moo::detail {

struct TextRequest {
    std::string text;
    bool rich = true;
    bool bold = false;
    Color color = Color::White();  // its alpha is applied when drawing, not here
    EHorizontalAlignment alignment = EHorizontalAlignment::Left;
    float lineSpacing = 1.f;
    int pixelSize = 32;
    /// Automatic sizing: the largest size in [minPixelSize, maxPixelSize] that fits the box.
    bool autoSize = false;
    int minPixelSize = 8;
    int maxPixelSize = 64;
    Vector2 box;  // pixels; the wrapping width and the autosize limits
    bool wrap = false;
    int outlinePx = 0;
    Color outlineColor = Color::Black();
    SDL_Point shadowPx{0, 0};
    Color shadowColor{0.f, 0.f, 0.f, 0.5f};

    bool operator==(const TextRequest& o) const;
    /// What the store keeps the rendering under: equal for requests that are equal.
    std::string Key() const;
};

class TextTexture {
public:
    TextTexture();
    ~TextTexture();
    TextTexture(const TextTexture&) = delete;
    TextTexture& operator=(const TextTexture&) = delete;

    /// Rasterises (or finds in the store) when the request or the store changed since last time,
    /// or the store let the rendering go; false when there is nothing to draw (empty text, no font,
    /// no store to draw with).
    bool Prepare(TextureStore* store, const TextRequest& request);

    SDL_Texture* Texture() const { return shown ? shown->texture : nullptr; }
    /// The image's size in pixels and where the laid-out block starts in it.
    SDL_Point ImageSize() const { return shown ? shown->imageSize : SDL_Point{0, 0}; }
    SDL_Point Origin() const { return shown ? shown->origin : SDL_Point{0, 0}; }
    /// The laid-out block (lines and icons) in pixels.
    Vector2 BlockSize() const { return shown ? shown->blockSize : Vector2{}; }
    const std::vector<IconPlacement>& Icons() const;
    /// The pixel size used (the autosize result).
    int ResolvedPixelSize() const { return shown ? shown->resolvedPixelSize : 0; }
    /// How many times this label's text was rasterised (not found shared): the store's test hook.
    int RasterCount() const { return rasterCount; }

    /// One rendering of a request, shared by the labels that show it; its texture is the store's.
    struct Rendered : StoredLabel {
        SDL_Point origin{0, 0};
        Vector2 blockSize;
        std::vector<IconPlacement> icons;
        int resolvedPixelSize = 0;
    };

private:
    void Release();
    static std::shared_ptr<Rendered> Render(SDL_Renderer* renderer, const TextRequest& request);

    TextRequest last;
    bool hasLast = false;
    TextureStore* owner = nullptr;
    std::shared_ptr<const Rendered> shown;
    int rasterCount = 0;
};

}  // namespace moo::detail
