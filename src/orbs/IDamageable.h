#pragma once
// Everything shots can hurt. Shots find it among the parents of the collider they touch.

namespace moo {

class IDamageable {
public:
    /// Applies a hit.
    virtual void Damage(int damage) = 0;
    /// Decides between death and survival once the hit points have changed.
    virtual void LifeCheck(int damage) = 0;
    /// Reacts to a hit that was survived.
    virtual void HandleDamage(int damage) = 0;
    /// Reacts to the killing hit.
    virtual void HandleDeath(int damage) = 0;

protected:
    ~IDamageable() = default;
};

}  // namespace moo
