#pragma once
// A label in the world: text centred on its object's position, drawn through the main camera
// with the world renderers (the hit points on orbs). Its size is in world units and follows the
// object's scale; it stays upright whatever the object's rotation. Bold and outlined by default
// so that it reads over any colour.

#include "platform/render/RasterSizes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/detail/TextTexture.h"

#include <string>

namespace moo {

class WorldText : public Renderer {
public:
    std::string text;
    /// World units.
    float fontSize = 0.5f;
    bool bold = true;
    Color color = Color::White();
    /// World units; 0 for none.
    float outlineWidth = 0.05f;
    Color outlineColor{0.f, 0.f, 0.f, 0.85f};
    bool richText = false;

    Bounds2D Bounds() const override;
    void Draw(RenderContext& context) override;

    int RenderCount() const { return rendered.RasterCount(); }

private:
    detail::TextTexture rendered;
    Vector2 lastWorldSize;
    /// How the raster follows a changing size, from draw to draw.
    RasterSizes::LabelSizing sizing;
};

}  // namespace moo
