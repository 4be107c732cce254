#pragma once
// An orb kind: its template and, by level, the hit-point range and the weight in the spawner's
// random choice. Kinds are shared by every spawner that lists them and live as long as the game.

#include "platform/core/Curve.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

#include <string>

namespace moo {

class OrbBehaviour;

class OrbData {
public:
    virtual ~OrbData() = default;

    /// Asset name, for logs.
    std::string name;
    Template orbTemplate;
    Curve minHpCurve;
    Curve maxHpCurve;
    Curve spawnProbabilityCurve;

    /// Evaluates the curves at the level; the hit-point bounds keep their integer part.
    void Init(int currentLevel);
    /// The curve value at the level of the last Init (which runs first if it never did).
    float SpawnProbability();
    /// A new orb of this kind at the position, with random hit points in [minHp, maxHp].
    OrbBehaviour* Instantiate(Vector3 position);

    int MinHp() const { return minHp; }
    int MaxHp() const { return maxHp; }
    bool Initialized() const { return initialized; }

private:
    void InitIfNeeded();

    int minHp = 0;
    int maxHp = 0;
    float spawnProbability = 0.f;
    bool initialized = false;
};

/// Its type alone marks the bonus-orb kind in a spawner's list.
class OrbBonusData : public OrbData {};

}  // namespace moo
