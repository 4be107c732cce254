#pragma once
// The cow's effects: the dust at its hooves, the shield bubble of the invincibility bonus, the
// muzzle flash and the blast of explosive shots.

#include "platform/core/Template.h"

namespace moo {

class ParticleSystem;
class SceneObject;

class PlayerEffects {
public:
    /// Dust kicked up behind the hooves while walking; played by the movement.
    static ParticleSystem* AddDust(SceneObject& player);
    /// The shield bubble with its hit feedback, on the given physics layer; off until the bonus.
    static SceneObject* AddShield(SceneObject& player, int layer);
    static Template MuzzleFlashTemplate();
    /// A blast of radius 1; the projectile scales it to the weapon's explosion radius.
    static Template ExplosionTemplate();
};

}  // namespace moo
