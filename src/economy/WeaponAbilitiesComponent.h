#pragma once
// A weapon skin's abilities: extra damage and fire rate, coins, periodic piercing and explosive
// shots, merged beams, boss damage, damage against special and bonus orbs, bonus drops. Every
// value is a curve at the ability level, shaped by its property.

#include "economy/AbilitiesComponent.h"

namespace moo {

class WeaponAbilitiesComponent : public AbilitiesComponent {
public:
    Curve waDamage;
    Curve waSpeed;
    Curve waCoins;
    Curve waPiercingRatio;
    Curve waUfoDamage;
    Curve waOrbBonusDamage;
    Curve waDamageBySpeed;
    Curve waDropBonus;
    Curve waExplosionRatio;
    Curve waExplosionRadius;

    float WADamage() const { return CutBelowOne(AtAbility(waDamage)); }
    float WASpeed() const { return CutBelowOne(AtAbility(waSpeed)); }
    /// Extra coin bursts per destroyed orb: whole ones, and one more by the fraction.
    float WACoins() const { return AtAbility(waCoins); }
    float WAPiercingRatio() const { return CutBelowOne(AtAbility(waPiercingRatio)); }
    /// Multiplies damage dealt to the boss, so it never drops below 1.
    float WAUfoDamage() const;
    float WAOrbBonusDamage() const { return CutBelowOne(AtAbility(waOrbBonusDamage)); }
    /// Taken unchanged: any value but 0 merges the beams.
    float WADamageBySpeed() const { return AtAbility(waDamageBySpeed); }
    float WADropBonus() const { return ZeroOrOne(AtAbility(waDropBonus)); }
    float WAExplosionRatio() const { return CutBelowOne(AtAbility(waExplosionRatio)); }
    float WAExplosionRadius() const { return CutBelowOne(AtAbility(waExplosionRadius)); }
};

}  // namespace moo
