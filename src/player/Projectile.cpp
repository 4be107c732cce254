/*
 * Runs a shot from launch to removal. Launch takes a copy from the template's pool and gives it
 * its damage, OnEnable sets it flying, and a repeating visibility check watches over it. A contact
 * or a failed check ends in Go, which returns the shot to its pool or destroys it if it has none.
 * Since copies are used again, Init and Go have to clear what the last flight left behind.
 */
#include "player/Projectile.h"

#include "bonuses/TemplatePools.h"
#include "core/GameManager.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "orbs/IDamageable.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

namespace moo {

void Projectile::Awake() {
    t = &GetTransform();
    body = GetComponent<Rigidbody2D>();
    rnd = GetComponentInChildren<Renderer>();
    if (!body) Log::Warning("Projectile on '{}': no Rigidbody2D to carry it; the shot stays where it is", Name());
    GameStateBehaviour::Awake();
}

SceneObject* Projectile::Launch(Scene& scene, const Template& shot, Vector3 at, int damage) {
    SceneObjectPool& from = scene.Facility<TemplatePools>().Of(shot);
    SceneObject* object = from.Get(at, Quaternion::Identity());
    if (object == nullptr) return nullptr;
    if (auto* projectile = object->GetComponent<Projectile>()) {
        projectile->Init(damage);
        // The pool is noted only after Get, so a shot that did not come through Launch keeps null
        // here and Go destroys it.
        projectile->pool = &from;
    }
    return object;
}

void Projectile::OnEnable() {
    if (Rigidbody2D* b = body.Get()) b->SetVelocity({0.f, speed});
    // Fired again from the pool; a new shot starts its watch at its first run.
    if (pool != nullptr) Watch();
}

void Projectile::OnDisable() {
    if (Rigidbody2D* b = body.Get()) b->SetVelocity(Vector2::Zero());
}

void Projectile::SlideTo(float x, float duration) { slide = Tween::MoveX(&Object(), x, duration); }

void Projectile::Start() { Watch(); }

void Projectile::Watch() {
    // OnEnable can run several times in one flight, when a game phase switches the shot off and
    // on; the flag prevents a second loop.
    if (watching) return;
    watching = true;
    StartCoroutine(CoVisibilityCheck());
}

Routine Projectile::CoVisibilityCheck() {
    co_await WaitSeconds{1.f};
    while (true) {
        // A shot without a renderer counts as unseen and goes at the first check, one second into
        // its watch.
        if (!rnd || !rnd->IsVisible()) {
            Go();
            co_return;
        }
        co_await WaitSeconds{1.f};
    }
}

void Projectile::OnTriggerEnter2D(Collider2D& other) {
    if (auto* target = other.GetComponentInParent<IDamageable>()) {
        target->Damage(damage);
        if (isExplosive) Explode(other);
    }
    // Contact with something that cannot be damaged ends the shot too. Go comes last because it
    // gives the object away.
    if (destroyOnCollision) Go();
}

void Projectile::Go() {
    if (pool == nullptr) {
        GetScene().Destroy(&Object());
        return;
    }
    // A side beam may still be sliding into its lane; the next use starts its own slide.
    if (slide.IsActive()) slide.Kill();
    // Cleared before the return, so that the next OnEnable can start a new watch.
    watching = false;
    pool->ReturnToPool(Object());
}

void Projectile::Explode(const Collider2D& hit) {
    const GameManager* manager = GameManager::Instance();
    const WeaponAbilitiesComponent* weapon = manager != nullptr ? manager->CurrentWeaponData().abilities : nullptr;
    const float radius = weapon != nullptr ? weapon->WAExplosionRadius() : 0.f;
    const Vector3 position = t->Position();
    // An orb with several colliders in the circle is hurt once per collider.
    for (Collider2D* collider : Physics2D::OverlapCircleAll(position.XY(), radius)) {
        // The collider that was hit has already taken its damage in OnTriggerEnter2D. Others may
        // have died from damage dealt earlier in this loop.
        if (collider == &hit || !collider->IsAlive()) continue;
        // The blast hurts orbs only, while a direct hit damages any IDamageable.
        if (collider->GetComponentInParent<OrbBehaviour>() == nullptr) continue;
        if (auto* target = collider->GetComponentInParent<IDamageable>()) target->Damage(damage);
    }
    if (!explosionVFX) return;
    SceneObject* effect = GetScene().Instantiate(explosionVFX, position, Quaternion::Identity());
    effect->transform.SetLocalScale({radius, radius, radius});
    if (auto* animator = effect->GetComponentInChildren<Animator>())
        GetScene().Destroy(effect, animator->CurrentStateLength(0));
}

}  // namespace moo
