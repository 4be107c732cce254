#pragma once
// A flat picture from content/art, drawn as a textured quad through the full world transform:
// turning about z rotates it, turning about y squashes it like a card seen edge-on. It is
// rasterised near the pixel size it is drawn at. Its material's "_MainColor" tints it,
// "_DissolvePower"/"_DissolveColor" eat it away and "_FresnelColor" lights its outline.

#include "platform/render/Renderer.h"

#include <string>

namespace moo {

class SpriteRenderer : public Renderer {
public:
    /// Art name: "cow/body" is content/art/cow/body.svg. Empty draws nothing.
    std::string sprite;
    /// World size. A side at 0 or below follows the art's aspect from the other side.
    Vector2 size{1.f, 1.f};
    /// When above 0, the size comes from the art's own pixel size instead (pixels per world unit).
    float pixelsPerUnit = 0.f;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    /// The point of the art at the object's position: (0, 0) bottom left, (1, 1) top right.
    Vector2 pivot{0.5f, 0.5f};

    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string artName) { sprite = std::move(artName); }
    /// The size in world units before the transform's scale, after the rules above.
    Vector2 WorldSize() const;

    Bounds2D Bounds() const override;
    void Draw(RenderContext& context) override;
    bool CoversOutput(const RenderContext& context) const override;
};

}  // namespace moo
