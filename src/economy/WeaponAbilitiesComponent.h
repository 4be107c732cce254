#pragma once
// A weapon skin's ability values, read by gameplay. Minimal for now: plain values, each read
// through its property; the curves and the upgrade tracks behind them come with the abilities.

#include <algorithm>

namespace moo {

class WeaponAbilitiesComponent {
public:
    float waDropBonus = 0.f;
    float waCoins = 0.f;
    float waOrbBonusDamage = 0.f;
    float waUfoDamage = 0.f;
    float damage = 0.f;
    float waDamage = 0.f;
    float waSpeed = 0.f;
    float waPiercingRatio = 0.f;
    float waDamageBySpeed = 0.f;
    float waExplosionRatio = 0.f;
    float waExplosionRadius = 0.f;

    float WADropBonus() const { return waDropBonus; }
    float WACoins() const { return waCoins; }
    float WAOrbBonusDamage() const { return waOrbBonusDamage; }
    /// Multiplies damage dealt to the boss, so it never drops below 1.
    float WAUfoDamage() const { return std::max(1.f, waUfoDamage); }
    /// The weapon's own damage bonus, never below 1.
    float Damage() const { return std::max(1.f, damage); }
    // Values below 1 give 0; merged beams take their value unchanged.
    float WADamage() const { return CutBelowOne(waDamage); }
    float WASpeed() const { return CutBelowOne(waSpeed); }
    float WAPiercingRatio() const { return CutBelowOne(waPiercingRatio); }
    float WADamageBySpeed() const { return waDamageBySpeed; }
    float WAExplosionRatio() const { return CutBelowOne(waExplosionRatio); }
    float WAExplosionRadius() const { return CutBelowOne(waExplosionRadius); }

private:
    static float CutBelowOne(float value) { return value < 1.f ? 0.f : value; }
};

}  // namespace moo
