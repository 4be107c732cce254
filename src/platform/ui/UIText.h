#pragma once
// A label: SDL_ttf text in its box, wrapped at spaces, aligned, optionally sized to fit between
// a minimum and a maximum, with an outline or a shadow for readability over busy art. Rich text
// (on by default): <b>, <color=#rrggbb>, and <sprite=N> icons drawn from spriteArt (0 coin, 1 gem).
// The rendered text is kept until something it depends on changes.

#include "platform/ui/UIAlignment.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/detail/TextTexture.h"

#include <string>
#include <vector>

namespace moo {

class UIText : public UIGraphic {
public:
    std::string text;
    /// Canvas units (the height of a line is about 1.2 times this).
    float fontSize = 48.f;
    bool bold = false;
    UIAlignment alignment = UIAlignment::Centered();
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.f;
    /// Picks the largest size in [minSize, maxSize] at which the text fits the box.
    bool autoSize = false;
    float minSize = 18.f;
    float maxSize = 72.f;
    /// Canvas units; 0 for none.
    float outlineWidth = 0.f;
    Color outlineColor = Color::Black();
    /// Canvas units, x right and y down; zero for none.
    Vector2 shadowOffset;
    Color shadowColor{0.f, 0.f, 0.f, 0.5f};
    /// Art drawn for <sprite=N>, by N.
    std::vector<std::string> spriteArt{"ui/coin", "ui/gem"};

    UIText() { raycastTarget = false; }

    /// Every label is drawn this many times larger (fontSize, and maxSize when sizing to fit, which
    /// still goes down to minSize where the box is too small): the player's choice of a larger
    /// text. 1 by default.
    static float TextScale();
    static void SetTextScale(float scale);

    /// The font size last drawn at, in canvas units (the automatic size when it is on).
    float ResolvedFontSize() const;
    /// Whether the text last drawn was larger than its box (even at minSize, when sizing to fit).
    bool Overflows() const;
    /// How many times the text was rendered (it is kept between frames until it changes).
    int RenderCount() const { return rendered.RasterCount(); }

    void DrawUI(detail::UIDrawContext& context, const detail::UINode& node) override;

private:
    detail::TextTexture rendered;
    float resolvedPixelsPerUnit = 1.f;
    Vector2 drawnBoxPixels;
};

}  // namespace moo
