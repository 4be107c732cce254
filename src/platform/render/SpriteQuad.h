#pragma once
// A picture placed in the world: the four corners of a card of some size through a transform,
// and the drawing of art onto it. Shared by the renderers that show a single picture.

#include "platform/core/Math.h"
#include "platform/render/Bounds2D.h"

#include <SDL.h>

#include <string>

namespace moo {

class Transform;
class Material;
class RenderContext;

struct SpriteQuad {
    /// Top left, top right, bottom right, bottom left, in world units.
    Vector3 corners[4];
    /// The unturned card's size in world units (after scale): what the art is rasterised for.
    Vector2 drawnSize;

    /// A card of `size` with its `pivot` ((0, 0) bottom left) at the transform's position, grown by
    /// `extraScale` and turned by `extraTurn` degrees about z within the transform.
    static SpriteQuad Of(const Transform& transform, Vector2 size, Vector2 pivot, Vector2 extraScale = {1.f, 1.f},
                         float extraTurn = 0.f);

    Bounds2D Bounds() const;
    /// Queues the art on the card, tinted (times the material's "_MainColor" and the light) and
    /// with the material's dissolve and rim.
    void Draw(RenderContext& context, const std::string& art, Color tint, bool flipX, bool flipY,
              const Material* material) const;
    /// Whether Draw would blit opaque art unscaled over the whole output (software only; art not
    /// rasterised yet counts as not opaque).
    bool CoversOutput(const RenderContext& context, const std::string& art, Color tint, const Material* material) const;

private:
    /// The corners in SDL pixels.
    void PixelCorners(const RenderContext& context, SDL_FPoint (&pixels)[4]) const;
    /// The tint times the material's colour and the light.
    static Color DrawnTint(const RenderContext& context, Color tint, const Material* material);
};

}  // namespace moo
