/*
 * Assembles the companion from the player's cow, blaster and shot templates and sets what its
 * layer may hit. CompanionTemplate prepares those three once and captures them; the returned
 * template's function then builds the model, muzzle, body, collider, spring and behaviours on each
 * new root.
 */
#include "scene/CompanionBuilder.h"

#include "bonuses/CompanionAnimatorUpdate.h"
#include "bonuses/CompanionBehaviour.h"
#include "bonuses/CompanionShoot.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "player/WeaponKeeper.h"
#include "scene/PlayerBuilder.h"

namespace moo {

// Orb and Saucer must be named before this runs; if either lookup is negative, no collision pair
// is changed, though the companion's layer is already named.
void CompanionBuilder::ConfigureCollisions() {
    Layers::SetName(Layer, "Companion");
    const int orb = Layers::NameToLayer("Orb");
    const int saucer = Layers::NameToLayer("Saucer");
    if (orb < 0 || saucer < 0) {
        Log::Error("companion collisions: the layers Orb and Saucer must be named first");
        return;
    }
    // Walls, the floor, shots, pickups and the cow itself pass through it; what strikes it ends it.
    for (int layer = 0; layer < Layers::Count; ++layer)
        Physics2D::IgnoreLayerCollision(Layer, layer, layer != orb && layer != saucer);
}

Template CompanionBuilder::CompanionTemplate() {
    const Template cow = PlayerBuilder::CowModelTemplate("cow");
    const Template blaster = PlayerBuilder::WeaponModelTemplate("blaster");
    const Template shot = PlayerBuilder::ProjectileTemplate("shot_normal", false);
    return Template("Companion", [cow, blaster, shot](SceneObject& root) {
        root.SetLayer(Layer);
        Scene& scene = root.GetScene();
        SceneObject* model = scene.Instantiate(cow, &root);
        // The offset is in the root's space, so the 0.6 scale on the model does not shrink it.
        model->transform.SetLocalPosition({0.f, -PlayerBuilder::FeetBelowPosition, 0.f});
        model->transform.SetLocalScale({Scale, Scale, 1.f});
        for (WeaponKeeper* keeper : model->GetComponentsInChildren<WeaponKeeper>(true))
            scene.Instantiate(blaster, &keeper->Object());
        // A child of the root, not of the scaled model, so its offset is in the root's full units.
        SceneObject* muzzle = root.CreateChild("Muzzle");
        muzzle->transform.SetLocalPosition({-0.02f, 0.3f, 0.f});

        // No gravity and no rotation: the spring carries the companion and it stays upright.
        root.AddComponent<Rigidbody2D>([](Rigidbody2D& b) {
            b.SetGravityScale(0.f);
            b.SetFreezeRotation(true);
        });
        root.AddComponent<BoxCollider2D>([](BoxCollider2D& c) {
            // Works out to 0.54 by 0.45 units; the offset's x shrinks with Scale too, to 0.048,
            // but its y does not.
            c.SetSize({0.9f * Scale, 0.75f * Scale});
            c.SetOffset({0.08f * Scale, -0.1f});
        });
        // A soft spring: the companion trails behind the cow and catches up.
        root.AddComponent<SpringJoint2D>([](SpringJoint2D& j) {
            j.SetDistance(1.f);
            j.SetFrequency(2.f);
            j.SetDampingRatio(0.7f);
        });
        root.AddComponent<CompanionBehaviour>([](CompanionBehaviour& c) {
            c.lostClip = AudioLibrary::Get("companion_lost");
            c.lostGroup = AudioMixer::Main().FindGroup("SFX");
        });
        root.AddComponent<CompanionShoot>([shot, muzzle](CompanionShoot& s) {
            s.projectileTemplate = shot;
            s.muzzle = muzzle;
        });
        root.AddComponent<CompanionAnimatorUpdate>();
    });
}

}  // namespace moo
