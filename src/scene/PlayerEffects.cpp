/*
 * Gives the cow its effects in two ways. The dust and the shield are children added straight to
 * the player and returned as pointers: the dust waits stopped and the shield inactive until other
 * code starts them. The muzzle flash and the explosion are templates, each holding a function that
 * fills a root object with sprites and an animation. Components get their values in the callback
 * handed to AddComponent, and what one of them points to is created before it.
 */
#include "scene/PlayerEffects.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SimpleAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "player/ShieldCollision.h"
#include "player/WorldPositionZ.h"
#include "scene/AnimationTracks.h"
#include "scene/ArtAnchors.h"
#include "scene/ParticleLooks.h"
#include "scene/PlayerBuilder.h"
#include "scene/SpriteParts.h"

#include <memory>

namespace moo {

ParticleSystem* PlayerEffects::AddDust(SceneObject& player) {
    SceneObject* dust = player.CreateChild("Dust");
    // Works out to y = -0.4 + 0.05 = -0.35, a touch above the line the feet stand on, and follows
    // FeetBelowPosition if that changes.
    dust->transform.SetLocalPosition({0.f, -PlayerBuilder::FeetBelowPosition + 0.05f, 0.f});
    // Behind the hooves, in the cow's own sorting.
    dust->AddComponent<WorldPositionZ>([](WorldPositionZ& z) { z.zWorldPosition = 0.5f; });
    return dust->AddComponent<ParticleSystem>([](ParticleSystem& p) {
        // Looping without playOnAwake makes this a switch: nothing shows until someone plays the
        // returned system, and then it goes on until it is stopped.
        p.looping = true;
        p.playOnAwake = false;
        p.startLifetime = {0.35f, 0.6f};
        p.startSpeed = {0.5f, 1.1f};
        p.startSize = {0.12f, 0.24f};
        p.startColor = {0.86f, 0.78f, 0.66f, 0.85f};
        p.gravityModifier = -0.02f;
        p.rateOverTime = 16.f;
        p.shape = ParticleSystem::EShape::Cone;
        p.shapeRadius = 0.15f;
        p.shapeAngle = 30.f;
        // In world space the puffs already emitted stay where they were born and trail behind; in
        // local space they would slide along with the walking cow.
        p.simulationSpace = ParticleSystem::ESimulationSpace::World;
        // Each puff grows from 0.6 to 1.4 times its start size while it fades, so the largest ends
        // at 0.24 * 1.4, about 0.34.
        p.sizeOverLifetime = Curve::Linear(0.f, 0.6f, 1.f, 1.4f);
        p.colorOverLifetime = FadeOut();
        p.particleArt = "fx/bounce_dust";
        p.sortingLayerName = "Player";
        p.sortingOrder = 0;
    });
}

SceneObject* PlayerEffects::AddShield(SceneObject& player, int layer) {
    SceneObject* shield = player.CreateChild("Shield");
    shield->transform.SetLocalPosition({0.05f, 0.1f, 0.f});
    shield->SetLayer(layer);
    shield->AddComponent<SpriteRenderer>([](SpriteRenderer& r) {
        r.sprite = "saucer/shield";
        // Height follows width in the ratio 184 to 256, so 1.75 wide gives about 1.26 high; change
        // both 1.75 together or the bubble is distorted.
        r.size = {1.75f, 1.75f * 184.f / 256.f};
        r.color = {1.f, 0.93f, 0.35f, 0.55f};
        r.sortingLayerName = "Effects";
    });
    shield->AddComponent<ParticleSystem>([](ParticleSystem& p) {
        p.startLifetime = {0.4f, 0.8f};
        p.startSpeed = {0.1f, 0.3f};
        p.startSize = {0.08f, 0.16f};
        p.startColor = {1.f, 0.95f, 0.5f, 1.f};
        p.rateOverTime = 10.f;
        p.shape = ParticleSystem::EShape::Circle;
        p.shapeRadius = 0.8f;
        p.colorOverLifetime = FadeOut();
        p.particleArt = "fx/sparkle";
        p.sortingLayerName = "Effects";
    });
    shield->AddComponent<CircleCollider2D>([](CircleCollider2D& c) {
        c.SetIsTrigger(true);
        // The radius is close to half the sprite's width (0.875), so the round trigger reaches
        // above and below the flatter picture, whose half height is about 0.63.
        c.SetRadius(0.85f);
    });
    // The hit sparks sit on a child of their own, apart from the steady sparkle on the shield
    // itself, and are made before ShieldCollision because that component is given the pointer to
    // them.
    SceneObject* hit = shield->CreateChild("ShieldHit");
    auto* hitEffect = hit->AddComponent<ParticleSystem>([](ParticleSystem& p) {
        Burst(p, 14, 0.5f);
        // Set after Burst, so that this value holds whatever Burst chose: the sparks must wait for
        // a hit and not fire when the shield is switched on.
        p.playOnAwake = false;
        p.startLifetime = {0.25f, 0.45f};
        p.startSpeed = {1.5f, 3.f};
        p.startSize = {0.1f, 0.2f};
        p.startColor = {1.f, 0.9f, 0.4f, 1.f};
        p.shape = ParticleSystem::EShape::Circle;
        p.shapeRadius = 0.7f;
        p.particleArt = "fx/sparkle";
    });
    shield->AddComponent<ShieldCollision>([hitEffect](ShieldCollision& s) { s.particle = hitEffect; });
    // Switched off last, once the children and components are in place; the caller turns the whole
    // bubble on and off through the returned object.
    shield->SetActive(false);
    return shield;
}

Template PlayerEffects::MuzzleFlashTemplate() {
    return Template("MuzzleFlash", [](SceneObject& root) {
        const ArtRect box = ArtAnchors::Get().Rect("projectile.muzzle_flash.viewBox", {-34, -48, 68, 68});
        AddSprite(root, {"projectile/muzzle_flash", "Effects", 0, Color::White(), false, nullptr}, box, {0.f, 0.f});
        root.AddComponent<SimpleAnimation>([](SimpleAnimation& a) {
            // The flash swells from 0.7 to 1.15 and back within 0.1 seconds. The first and last
            // keys are equal, so the loop repeats without a jump.
            a.clip = {
                "Flicker", 0.1f, true, {Keys("", EAnimatedProperty::Scale, {{0.f, 0.7f}, {0.5f, 1.15f}, {1.f, 0.7f}})}};
            a.playAutomatically = true;
        });
    });
}

Template PlayerEffects::ExplosionTemplate() {
    return Template("Explosion", [](SceneObject& root) {
        SceneObject* ring = root.CreateChild("Ring");
        ring->AddComponent<SpriteRenderer>([](SpriteRenderer& r) {
            r.sprite = "fx/explosion_ring";
            r.size = {2.f, 2.f};  // radius 1 before the blast is scaled
            r.color = {1.f, 0.75f, 0.3f, 1.f};
            r.sortingLayerName = "Effects";
        });
        root.AddComponent<ParticleSystem>([](ParticleSystem& p) {
            Burst(p, 10, 0.5f);
            p.startLifetime = {0.3f, 0.5f};
            p.startSpeed = {1.f, 2.5f};
            p.startSize = {0.25f, 0.45f};
            p.startColor = {1.f, 0.8f, 0.45f, 0.9f};
            p.shape = ParticleSystem::EShape::Circle;
            p.shapeRadius = 0.3f;
            p.colorOverLifetime = FadeOut();
            p.particleArt = "fx/smoke_puff";
        });
        // Made once, the first time a blast is built, and then shared by every later one. It is
        // const for that reason: a change for one blast would show in all of them.
        static const std::shared_ptr<const AnimatorController> blast = [] {
            auto c = std::make_shared<AnimatorController>();
            c->name = "Explosion";
            AnimatorState state;
            state.name = "Explode";
            state.length = 0.45f;
            state.loop = false;
            // Both tracks find their target by the name "Ring", which must match the child created
            // above. The ring opens from a quarter of its size to full size, radius 0.25 to 1, and
            // keeps 0.9 of its opacity until halfway, reaching 0 just as it is widest.
            state.tracks = {Keys("Ring", EAnimatedProperty::Scale, {{0.f, 0.25f}, {1.f, 1.f}}),
                            Keys("Ring", EAnimatedProperty::Alpha, {{0.f, 1.f}, {0.5f, 0.9f}, {1.f, 0.f}})};
            c->states = {state};
            return c;
        }();
        root.AddComponent<Animator>([](Animator& a) { a.controller = blast; });
    });
}

}  // namespace moo
