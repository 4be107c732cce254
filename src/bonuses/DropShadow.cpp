/*
 * Keeps a shadow at ground height beneath a drop. Awake detaches it from the drop and fixes its
 * height and depth from the player's position; Update then copies the drop's x and fades the
 * colour by height, hiding the shadow while the drop is inactive.
 */
#include "bonuses/DropShadow.h"

#include "core/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace moo {

void DropShadow::Awake() {
    parent = Object().Parent();
    Object().SetParent(nullptr);
    sprite = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* s = sprite.Get()) {
        defaultColor = s->color;
        hiddenColor = defaultColor.WithAlpha(0.f);
        s->color = hiddenColor;
    }
    Vector3 p = GetTransform().Position();
    if (const GameManager* manager = GameManager::Instance(); manager && manager->Player()) {
        const Vector3 ground = manager->Player()->transform.Position();
        p.y = ground.y;
        p.z = ground.z;
    }
    if (const SceneObject* drop = parent.Get()) p.x = drop->transform.Position().x;
    GetTransform().SetPosition(p);
}

void DropShadow::Update() {
    const SceneObject* drop = parent.Get();
    // Once detached, the shadow is not destroyed along with its drop, so it removes itself.
    if (drop == nullptr) {
        GetScene().Destroy(&Object());
        return;
    }
    SpriteRenderer* s = sprite.Get();
    // A bonus carried inside an orb is inactive: nothing falls yet.
    if (!drop->ActiveInHierarchy()) {
        if (s) s->color = hiddenColor;
        // Forces a fresh placement and colour on reactivation, even if the drop has not moved.
        following = false;
        return;
    }
    const Vector3 at = drop->transform.Position();
    if (following && at == followedAt) return;
    following = true;
    followedAt = at;
    Vector3 p = GetTransform().Position();
    p.x = at.x;
    GetTransform().SetPosition(p);
    // With maxDistance 7, a drop 3.5 above the line gives a half-faded shadow.
    if (s) s->color = Color::Lerp(defaultColor, hiddenColor, Mathf::Clamp01((at.y - p.y) / maxDistance));
}

}  // namespace moo
