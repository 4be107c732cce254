#pragma once
// A label's rendered text, kept as a texture until what it shows changes (text, size, colour,
// box, effects). Used by screen labels and world labels alike. Textures made for a renderer are
// dropped by ForgetRenderer, which the owner of the renderer calls before destroying it.

#include "platform/core/Math.h"
#include "platform/ui/UIAlignment.h"
#include "platform/ui/detail/TextLayout.h"

#include <SDL.h>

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
    Vector2 box;           // pixels; the wrapping width and the autosize limits
    bool wrap = false;
    int outlinePx = 0;
    Color outlineColor = Color::Black();
    SDL_Point shadowPx{0, 0};
    Color shadowColor{0.f, 0.f, 0.f, 0.5f};

    bool operator==(const TextRequest& o) const;
};

class TextTexture {
public:
    TextTexture();
    ~TextTexture();
    TextTexture(const TextTexture&) = delete;
    TextTexture& operator=(const TextTexture&) = delete;

    /// Rasterises when the request or renderer changed since last time; false when there is
    /// nothing to draw (empty text or no font).
    bool Prepare(SDL_Renderer* renderer, const TextRequest& request);

    SDL_Texture* Texture() const { return texture; }
    /// The image's size in pixels and where the laid-out block starts in it.
    SDL_Point ImageSize() const { return imageSize; }
    SDL_Point Origin() const { return origin; }
    /// The laid-out block (lines and icons) in pixels.
    Vector2 BlockSize() const { return blockSize; }
    const std::vector<IconPlacement>& Icons() const { return icons; }
    /// The pixel size used (the autosize result).
    int ResolvedPixelSize() const { return resolvedPixelSize; }
    /// How many times the text was rasterised: the cache's test hook.
    int RasterCount() const { return rasterCount; }

    /// Drops every label texture made for this renderer.
    static void ForgetRenderer(SDL_Renderer* renderer);

private:
    void Release();

    TextRequest last;
    bool hasLast = false;
    SDL_Renderer* owner = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Point imageSize{0, 0};
    SDL_Point origin{0, 0};
    Vector2 blockSize;
    std::vector<IconPlacement> icons;
    int resolvedPixelSize = 0;
    int rasterCount = 0;
};

}  // namespace moo::detail
