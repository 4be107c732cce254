#pragma once
// The level's saucer: spends the level's spawning budget on orbs chosen by weight, never lets the
// weight on screen reach its cap, drops the forced bonus orbs and ends the level once the budget is
// spent and the field is clear.

#include "bonuses/BonusManager.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace moo {

class Animator;
class OrbData;
class Renderer;
class SceneObject;

class SpawnerBehaviour : public Component {
public:
    /// Range of the random wait between spawns (seconds).
    float minSpawnCooldown = 3.f;
    float maxSpawnCooldown = 7.f;
    /// Fixed delay before each spawn, after the weight-on-screen gate.
    float spawnDelay = 0.f;
    /// The level's spawning budget.
    Curve spawningWeightCapCurve;
    /// Spawning pauses while the weight on screen is at or above this.
    int maxWeightOnScreen = 5;
    /// Where new orbs appear.
    Handle<SceneObject> spawnPoint;
    /// The kinds this spawner drops; one of them may be the bonus-orb kind.
    std::vector<std::shared_ptr<OrbData>> orbDatas;
    /// Receives the "Spawn" trigger at each regular spawn.
    Handle<Animator> spawnAnimation;
    bool spawnIfVisible = true;
    /// Tolerance beyond each side of the view for the inside-the-view test.
    float xSpawnOffset = 0.5f;
    /// "Forced First Bonus Spawn": a bonus per level.
    std::vector<BonusManager::ForcedBonusData> bonusDatas;
    /// The state the animator among the children plays when a Normal level's budget is spent
    /// (the saucer's exit clip).
    std::string exitAnimationState = "Exit";

    void AddOnScreenWeight(int value) { weightOnScreen += value; }
    void RemoveOnScreenWeight(int value) { weightOnScreen -= value; }
    virtual bool HasToSpawn() const { return weightSpawned < maxSpawningWeight; }
    /// One regular spawn; the index in orbDatas of the kind spawned, or -1 when nothing was.
    int SpawnEnemy();
    /// Inside the view, give or take xSpawnOffset (always true when spawnIfVisible is off).
    bool IsInScreen() const;
    /// The bonus-orb kind, for bonus children (null when the list is empty).
    OrbData* GetOrbBonusData() const;

    Routine CoForcedBonusSpawn(float delayPre, float delayPost);
    Routine CoForcedCompanionSpawn(float delayPre, float delayPost);

    int WeightOnScreen() const { return weightOnScreen; }
    int WeightSpawned() const { return weightSpawned; }
    int MaxSpawningWeight() const { return maxSpawningWeight; }
    int OrbBonusIndex() const { return orbBonusIndex; }

protected:
    void Awake() override;
    void Start() override;
    virtual Routine CoSpawning();

private:
    Routine CoLevel();
    void SpawnBonusOrb(BonusManager::EBonusType type);
    Vector3 SpawnPosition() const;

    int orbBonusIndex = 0;
    int weightOnScreen = 0;
    int weightSpawned = 0;
    int maxSpawningWeight = 0;
    Handle<Renderer> rnd;
    int animatorTriggerID = 0;
};

}  // namespace moo
