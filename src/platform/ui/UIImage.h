#pragma once
// A picture in a UI box: SVG or PNG art from content/art by name, or a plain colour (with
// optional rounded corners: the panel look without art), tinted by its colour.
//   Simple  the art stretched over the box (or fitted, keeping its aspect)
//   Sliced  nine-slice: corners of sliceBorder art pixels keep their size, the middle stretches
//   Filled  only part drawn: a horizontal or vertical bar, or a radial sweep starting at the
//           top, by fillAmount (0..1)

#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIRect.h"

#include <SDL.h>

#include <string>

namespace moo {

class UIImage : public UIGraphic {
public:
    enum class EType { Simple, Sliced, Filled };
    enum class EFillMethod { Horizontal, Vertical, Radial360 };

    /// Art name ("ui/coin"); empty draws the plain colour.
    std::string sprite;
    EType type = EType::Simple;
    bool preserveAspect = false;
    /// Plain colour only: corner radius in canvas units.
    float cornerRadius = 0.f;
    /// Sliced: the border in the art's own pixels, drawn at sliceScale canvas units per art pixel.
    /// A border past half the art is cut back so the middle keeps a line of art to stretch.
    float sliceBorder = 0.f;
    float sliceScale = 1.f;
    EFillMethod fillMethod = EFillMethod::Radial360;
    float fillAmount = 1.f;
    /// Radial: clockwise from the top (else counter-clockwise).
    bool fillClockwise = true;
    /// Horizontal and vertical: grow from the right or top edge instead of the left or bottom.
    bool fillFromEnd = false;

    /// The box the picture covers inside the layout box (canvas units): the whole box, or the
    /// fitted part when preserveAspect is on.
    UIRect DrawnRect(const UIRect& layoutBox) const;

    void DrawUI(detail::UIDrawContext& context, const detail::UINode& node) override;

private:
    /// A plain box (its corners rounded by `radius` pixels) drawn as tinted white art of its size;
    /// false when it is not drawn that way.
    bool DrawPlainBox(detail::UIDrawContext& context, const detail::UINode& node, const UIRect& drawn,
                      const UIRect& screen, Color c, float radius);
    void DrawSliced(detail::UIDrawContext& context, const detail::UINode& node, const UIRect& screen, Color c);
    void DrawFilled(detail::UIDrawContext& context, const detail::UINode& node, const UIRect& screen,
                    SDL_Texture* texture, Color c);
};

}  // namespace moo
