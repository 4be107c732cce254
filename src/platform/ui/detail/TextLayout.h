#pragma once
// Lays rich-text runs out in lines at a pixel size (wrapping at spaces) and rasterises them with
// SDL_ttf into one image, with an optional outline and shadow. Icons are not painted into the
// image: their places are returned so that the label draws the icon art over it.

#include "platform/core/Math.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UIAlignment.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace moo::detail {

struct TextPiece {
    std::string text;  // empty for an icon
    int sprite = -1;
    bool bold = false;
    Color color;
    float x = 0.f;  // from the line's left edge
    float width = 0.f;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0.f;  // trailing spaces not counted
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0.f;
    float fontHeight = 0.f;
    float iconSize = 0.f;
    float width = 0.f;   // the widest line
    float height = 0.f;  // every line
    bool fontMissing = false;

    bool FitsIn(Vector2 box) const { return width <= box.x + 0.5f && height <= box.y + 0.5f; }
};

/// maxWidth <= 0: no wrapping.
TextLayout LayOut(const std::vector<RichRun>& runs, int pixelSize, bool bold, Color color, float maxWidth,
                  float lineSpacing);

struct TextEffects {
    int outlinePx = 0;
    Color outlineColor = Color::Black();
    SDL_Point shadowPx{0, 0};
    Color shadowColor{0.f, 0.f, 0.f, 0.5f};
};

struct IconPlacement {
    int sprite = 0;
    SDL_FRect box{};  // in the image's pixels
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

struct RasterisedText {
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;  // ARGB8888, straight alpha; null when empty
    /// Where the layout's upper-left corner lies in the image (outline and shadow add margins).
    SDL_Point origin{0, 0};
    std::vector<IconPlacement> icons;
};

RasterisedText Rasterise(const TextLayout& layout, int pixelSize, EHorizontalAlignment alignment,
                         const TextEffects& effects);

}  // namespace moo::detail
