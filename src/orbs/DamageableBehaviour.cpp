/*
 * Damage subtracts first, then LifeCheck picks one handler by what is left: from 3 hit points, a
 * hit of 2 calls HandleDamage, the next HandleDeath.
 */
#include "orbs/DamageableBehaviour.h"

namespace moo {

float DamageableBehaviour::GetHpPercentage() const {
    return hpMax > 0 ? static_cast<float>(healthPoints) / static_cast<float>(hpMax) : 0.f;
}

void DamageableBehaviour::Awake() { healthPoints = hpMax; }

void DamageableBehaviour::LifeCheck(int damage) {
    if (healthPoints <= 0)
        HandleDeath(damage);
    else
        HandleDamage(damage);
}

void DamageableBehaviour::Damage(int damage) {
    if (healthPoints <= 0) return;
    healthPoints -= damage;
    LifeCheck(damage);
}

}  // namespace moo
