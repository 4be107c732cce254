/*
 * Hangs cow art on scene objects, turning art units, whose y runs downwards, into scene units with
 * y upwards.
 */
#include "scene/SpriteParts.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace moo {

SpriteRenderer* AddSprite(SceneObject& object, const SpriteLook& look, ArtRect box, Vector2 origin) {
    return object.AddComponent<SpriteRenderer>([&](SpriteRenderer& r) {
        r.sprite = look.art;
        r.size = {box.w * CowArtUnit, box.h * CowArtUnit};
        // The origin as a fraction of the box, y flipped: in a box at 0, 0 of 40 by 80, origin 10,
        // 20 gives 0.25, 0.75.
        r.pivot = {(origin.x - box.x) / box.w, 1.f - (origin.y - box.y) / box.h};
        r.color = look.color;
        r.flipX = look.flipX;
        r.sortingLayerName = look.layer;
        r.sortingOrder = look.order;
        if (look.material) r.SetSharedMaterial(look.material);
    });
}

SceneObject* AddPart(SceneObject& parent, Vector2 parentPivot, const std::string& name, const CowPart& part,
                     const SpriteLook& look) {
    SceneObject* object = parent.CreateChild(name);
    // Swapping the y operands flips the axis: a part below its parent gets a negative y.
    object->transform.SetLocalPosition(
        {(part.pivot.x - parentPivot.x) * CowArtUnit, (parentPivot.y - part.pivot.y) * CowArtUnit, 0.f});
    AddSprite(*object, look, part.rect, part.pivot);
    return object;
}

}  // namespace moo
