#pragma once
// A cow skin's abilities: extra fire rate, coins, a blast when an orb dies, the chance of a
// reward chest, bonus drops. Every value is a curve at the ability level, shaped by its property.

#include "economy/AbilitiesComponent.h"

namespace moo {

class CowAbilitiesComponent : public AbilitiesComponent {
public:
    Curve caSpeed;
    Curve caCoins;
    Curve caOrbBonusDamage;
    Curve caExplosionRadius;
    Curve caGemsChest;
    Curve caDropBonus;

    float CASpeed() const { return CutBelowOne(AtAbility(caSpeed)); }
    float CACoins() const { return AtAbility(caCoins); }
    float CAOrbBonusDamage() const { return CutBelowOne(AtAbility(caOrbBonusDamage)); }
    float CAExplosionRadius() const { return CutBelowOne(AtAbility(caExplosionRadius)); }
    /// Chance of the chest on a level that is not a chest step.
    float CAGemsChest() const { return AtAbility(caGemsChest); }
    float CADropBonus() const { return ZeroOrOne(AtAbility(caDropBonus)); }
};

}  // namespace moo
