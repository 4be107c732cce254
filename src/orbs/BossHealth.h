#pragma once
// The boss's hit points: drawn from the level's range when it is made, shown on the level bar, and
// when they run out every orb on the field dies with the boss and the level is over.

#include "orbs/DamageableBehaviour.h"
#include "platform/core/Curve.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace moo {

class AudioSource;
class SpriteRenderer;

class BossHealth : public DamageableBehaviour {
public:
    Curve minHpCurve;
    Curve maxHpCurve;
    /// Presentation: a sound on every survived hit, cracks that show through as hit points go, and the
    /// explosion left where the boss dies (it destroys itself after its animation).
    Handle<AudioSource> hitAudioSource;
    Handle<SpriteRenderer> damageSprite;
    Template explosionTemplate;

    /// Multiplied by the weapon's boss damage, rounded (1 without a weapon ability component).
    void Damage(int damage) override;
    /// Advances the level bar by the damage dealt.
    void HandleDamage(int damage) override;
    void HandleDeath(int damage) override;

protected:
    void Awake() override;

private:
    void ShowDamage();
    void Explode();
};

}  // namespace moo
