/*
 * Works out the card's size from the art and the fields, and leaves placing and drawing to a
 * SpriteQuad built anew on each call, so bounds, coverage and drawing follow the same current
 * transform.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SpriteQuad.h"
#include "platform/render/TextureStore.h"

namespace moo {

Vector2 SpriteRenderer::WorldSize() const {
    if (sprite.empty()) return size;
    // Takes precedence over size: art of 200 by 100 pixels at 100 per unit is 2 by 1.
    if (pixelsPerUnit > 0.f) {
        const SDL_Point natural = ArtLibrary::Instance().NaturalSize(sprite);
        return {static_cast<float>(natural.x) / pixelsPerUnit, static_cast<float>(natural.y) / pixelsPerUnit};
    }
    if (size.x > 0.f && size.y > 0.f) return size;
    // Width over height: with an aspect of 1.5, both {3, 0} and {0, 2} become {3, 2}.
    const float aspect = ArtLibrary::Instance().NaturalAspect(sprite);
    if (size.x > 0.f) return {size.x, size.x / aspect};
    if (size.y > 0.f) return {size.y * aspect, size.y};
    return {0.f, 0.f};
}

Bounds2D SpriteRenderer::Bounds() const { return SpriteQuad::Of(GetTransform(), WorldSize(), pivot).Bounds(); }

bool SpriteRenderer::CoversOutput(const RenderContext& context) const {
    // Tested before the quad is built, to spare most sprites the transform work.
    if (!context.software || !context.textures->HasOpaqueRaster(sprite)) return false;
    return SpriteQuad::Of(GetTransform(), WorldSize(), pivot).CoversOutput(context, sprite, color, DrawMaterial());
}

void SpriteRenderer::Draw(RenderContext& context) {
    SpriteQuad::Of(GetTransform(), WorldSize(), pivot).Draw(context, sprite, color, flipX, flipY, DrawMaterial());
}

}  // namespace moo
