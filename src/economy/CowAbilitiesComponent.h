#pragma once
// A cow skin's ability values, read by gameplay. Minimal for now: plain values, each read
// through its property; the curves and the upgrade tracks behind them come with the abilities.

namespace moo {

class CowAbilitiesComponent {
public:
    float caDropBonus = 0.f;
    float caCoins = 0.f;
    float caExplosionRadius = 0.f;
    float caSpeed = 0.f;

    float CADropBonus() const { return caDropBonus; }
    float CACoins() const { return caCoins; }
    float CAExplosionRadius() const { return caExplosionRadius; }
    /// Extra shots per second; values below 1 give 0.
    float CASpeed() const { return caSpeed < 1.f ? 0.f : caSpeed; }
};

}  // namespace moo
