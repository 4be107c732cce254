#pragma once
// Hit points and the shared damage model of orbs and the boss.

#include "orbs/IDamageable.h"
#include "platform/core/Component.h"

namespace moo {

class DamageableBehaviour : public Component, public IDamageable {
public:
    /// Editor label "HP". An object whose hit points are 0 or less takes no damage.
    int hpMax = 1;

    int Hp() const { return healthPoints; }
    /// Hit points over their maximum (0 while the maximum is not positive).
    float GetHpPercentage() const;

    void LifeCheck(int damage) override;
    void Damage(int damage) override;

protected:
    /// Fills the hit points up to the maximum.
    void Awake() override;

    int healthPoints = 0;
};

}  // namespace moo
