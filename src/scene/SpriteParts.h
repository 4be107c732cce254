#pragma once
// Placing art pieces of the cow, its weapons and shots on scene objects, in art units.

#include "platform/core/Math.h"
#include "scene/ArtAnchors.h"
#include "scene/CowRig.h"

#include <memory>
#include <string>

namespace moo {

class Material;
class SceneObject;
class SpriteRenderer;

struct SpriteLook {
    std::string art;
    std::string layer;
    int order = 0;
    Color color = Color::White();
    bool flipX = false;
    std::shared_ptr<Material> material;
};

/// An art piece placed so that its own origin (in its viewBox units) sits on its object.
SpriteRenderer* AddSprite(SceneObject& object, const SpriteLook& look, ArtRect box, Vector2 origin);

/// A cow part as a child at its pivot, relative to a parent standing at parentPivot (cow space).
SceneObject* AddPart(SceneObject& parent, Vector2 parentPivot, const std::string& name, const CowPart& part,
                     const SpriteLook& look);

}  // namespace moo
