#pragma once
// A shot: flies straight up, damages what it touches and goes away on contact (unless it
// pierces) or once no camera sees it. An explosive shot also hurts the orbs around the hit.
// Its body carries it at its speed, so the physics world moves it as it moves any body instead of
// the shot being put somewhere new every frame. A shot touching several orbs in one step hits the
// first of the step's contacts (in the physics world's order) and goes. Shots fired with Launch
// come from the scene's pool of their template and go back to it instead of being destroyed.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "platform/tween/Tweener.h"

namespace moo {

class Renderer;
class Rigidbody2D;
class Scene;
class Transform;
struct SceneObjectPool;

class Projectile : public GameStateBehaviour {
public:
    /// Upward speed, world units per second.
    float speed = 10.f;
    /// False on piercing projectiles.
    bool destroyOnCollision = true;

    /// A shot of the template at a point, from the scene's pool of its copies, with its damage.
    static SceneObject* Launch(Scene& scene, const Template& shot, Vector3 at, int damage);

    /// Set by the shooter when it creates the projectile: the damage of a plain shot.
    void Init(int value) {
        damage = value;
        isExplosive = false;
        explosionVFX = Template();
    }
    int CurrentDamage() const { return damage; }
    bool IsExplosive() const { return isExplosive; }
    void SetIsExplosive(bool value) { isExplosive = value; }
    const Template& ExplosionVFX() const { return explosionVFX; }
    void SetExplosionVFX(const Template& value) { explosionVFX = value; }
    /// A side beam slides to its lane's x while it rises.
    void SlideTo(float x, float duration);

protected:
    void Awake() override;
    /// Switched on (in play) it flies; switched off by a phase of the game, it stands still.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void Watch();
    Routine CoVisibilityCheck();
    void Explode(const Collider2D& hit);
    /// Back to its pool, or destroyed when it has none.
    void Go();

    int damage = 0;
    bool isExplosive = false;
    Template explosionVFX;
    Handle<Renderer> rnd;
    Handle<Rigidbody2D> body;
    Transform* t = nullptr;  // the component's own object's transform
    SceneObjectPool* pool = nullptr;
    Tweener slide;
    /// The once-a-second look for being unseen runs; it stops when the shot goes back to its pool.
    bool watching = false;
};

}  // namespace moo
