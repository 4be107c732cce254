/*
 * Runs one level's spawning as a chain of coroutines started from Start: set-up from the level
 * number, forced bonus orbs where they apply, the regular spawn loop, then a wait for the field to
 * empty before the game manager moves on. Two counters steer it: weightSpawned grows here with
 * each regular orb, while weightOnScreen changes through the public add and remove calls. Forced
 * orbs leave weightSpawned alone, so they cost no budget.
 */
#include "orbs/SpawnerBehaviour.h"

#include "bonuses/BonusOrbBehaviour.h"
#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "orbs/OrbBehaviour.h"
#include "orbs/OrbData.h"
#include "orbs/ScreenBoundsColliders2D.h"
#include "orbs/UFOModelKeeper.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace moo {
namespace {

int CurrentLevel() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentLevel() : 1;
}

// No manager counts as Normal: CoLevel then still plays the exit state, but stops before any
// change of game state.
bool IsNormalMode() {
    const GameManager* manager = GameManager::Instance();
    return manager == nullptr || manager->GameMode() == GameManager::EGameMode::Normal;
}

}  // namespace

void SpawnerBehaviour::Awake() {
    // Lookups compare levels for equality, so the order between levels does not change their
    // result. The sort is not stable: with two entries for one level, which of them is found first
    // is unspecified.
    std::sort(bonusDatas.begin(), bonusDatas.end(),
              [](const BonusManager::ForcedBonusData& a, const BonusManager::ForcedBonusData& b) {
                  return a.level < b.level;
              });
}

void SpawnerBehaviour::Start() { StartCoroutine(CoLevel()); }

OrbData* SpawnerBehaviour::GetOrbBonusData() const {
    const auto index = static_cast<std::size_t>(orbBonusIndex);
    return index < orbDatas.size() ? orbDatas[index].get() : nullptr;
}

Vector3 SpawnerBehaviour::SpawnPosition() const {
    const SceneObject* point = spawnPoint.Get();
    return point ? point->transform.Position() : GetTransform().Position();
}

bool SpawnerBehaviour::IsInScreen() const {
    if (!spawnIfVisible) return true;
    const Camera* camera = Camera::Main();
    // Without a camera there is no view to leave.
    if (camera == nullptr) return true;
    const float limit = ScreenBoundsColliders2D::ViewHalfSize(*camera).x + xSpawnOffset;
    const float x = GetTransform().Position().x;
    return x > -limit && x < limit;
}

Routine SpawnerBehaviour::CoLevel() {
    for (std::size_t i = 0; i < orbDatas.size(); ++i)
        if (dynamic_cast<const OrbBonusData*>(orbDatas[i].get()) != nullptr) orbBonusIndex = static_cast<int>(i);
    animatorTriggerID = Animator::StringToHash("Spawn");
    if (const auto* keeper = Object().GetComponentInChildren<UFOModelKeeper>(true)) rnd = keeper->GetRenderer();

    const int level = CurrentLevel();
    for (const auto& data : orbDatas) data->Init(level);
    // The cast drops the fraction, so 12.9 gives a budget of 12. Must come before OnLevelGoal,
    // which sends it, and CoSpawning, which compares against it.
    maxSpawningWeight = static_cast<int>(spawningWeightCapCurve.Evaluate(static_cast<float>(level)));

    GameManager* manager = GameManager::Instance();
    const bool normal = IsNormalMode();
    if (manager && !manager->IsBossLevel()) manager->OnLevelGoal.Invoke(maxSpawningWeight);
    if (normal || (manager && manager->IsFirstEndlessLevel())) co_await CoForcedCompanionSpawn(0.3f, 1.f);
    // Tested here so that a level with no forced bonus skips the two one-second waits as well.
    if (std::any_of(bonusDatas.begin(), bonusDatas.end(), [level](const auto& b) { return b.level == level; }))
        co_await CoForcedBonusSpawn(1.f, 1.f);
    co_await CoSpawning();
    co_await WaitFrames{1};
    if (normal) {
        Animator* exit = Object().GetComponentInChildren<Animator>();
        if (exit && exit->RuntimeController() && exit->RuntimeController()->FindState(exitAnimationState))
            exit->Play(exitAnimationState);
    }
    co_await WaitUntil{[this] { return weightOnScreen <= 0; }};

    // Fetched again because the waits above span many frames, during which the manager may have
    // gone.
    manager = GameManager::Instance();
    if (manager == nullptr) co_return;
    if (normal)
        manager->ChangeState(EGameState::EndGame);
    else
        manager->NextLevelEndless(GetTransform().Position());
}

Routine SpawnerBehaviour::CoSpawning() {
    // The budget is checked before an orb is chosen, so the last one can overshoot it: with 9 of
    // 10 spent, an orb of weight 3 ends the loop at 12. A spawn that fails adds nothing and is
    // tried again after a new cooldown.
    while (HasToSpawn()) {
        co_await WaitSeconds{Random::Range(minSpawnCooldown, maxSpawnCooldown)};
        co_await WaitUntil{[this] { return weightOnScreen < maxWeightOnScreen; }};
        co_await WaitSeconds{spawnDelay};
        co_await WaitUntil{[this] { return rnd && rnd->IsVisible() && IsInScreen(); }};
        SpawnEnemy();
        co_await WaitFrames{1};
    }
}

// Picks by running total. With weights 2, 1 and 3 the draw lies in 0 to 6; 2.5 passes over the
// first entry (2) and stops at the second (3). If that is a refused bonus kind, the third (6) is
// taken instead.
int SpawnerBehaviour::SpawnEnemy() {
    float total = 0.f;
    for (const auto& data : orbDatas) total += data->SpawnProbability();
    const float draw = Random::Range(0.f, total);
    const BonusManager* bonus = Game::Bonuses();
    float running = 0.f;
    for (std::size_t i = 0; i < orbDatas.size(); ++i) {
        running += orbDatas[i]->SpawnProbability();
        if (draw > running) continue;
        // A refused bonus kind hands the choice on to the next entry, whose total also reaches the draw.
        if (static_cast<int>(i) == orbBonusIndex && (bonus == nullptr || bonus->AvaiableBonuses() == 0)) continue;
        if (!IsInScreen()) return -1;
        OrbBehaviour* orb = orbDatas[i]->Instantiate(SpawnPosition());
        if (orb == nullptr) return -1;
        weightSpawned += orb->Weight();
        if (Animator* animator = spawnAnimation.Get()) animator->SetTrigger(animatorTriggerID);
        return static_cast<int>(i);
    }
    // Reached when the list is empty or the refused bonus kind was the last entry.
    return -1;
}

void SpawnerBehaviour::SpawnBonusOrb(BonusManager::EBonusType type) {
    OrbData* kind = GetOrbBonusData();
    if (kind == nullptr) {
        Log::Warning("{}: no bonus-orb kind to carry a forced bonus", Object().Name());
        return;
    }
    OrbBehaviour* orb = kind->Instantiate(SpawnPosition());
    if (orb == nullptr) return;
    if (auto* carrier = orb->GetComponent<BonusOrbBehaviour>()) carrier->SetForcedBonusType(type);
}

Routine SpawnerBehaviour::CoForcedCompanionSpawn(float delayPre, float delayPost) {
    co_await WaitSeconds{delayPre};
    const BonusManager* bonus = Game::Bonuses();
    if (bonus && bonus->IsAvaiableBonus(BonusManager::EBonusType::Companion))
        SpawnBonusOrb(BonusManager::EBonusType::Companion);
    co_await WaitSeconds{delayPost};
}

Routine SpawnerBehaviour::CoForcedBonusSpawn(float delayPre, float delayPost) {
    co_await WaitSeconds{delayPre};
    const int level = CurrentLevel();
    const auto forced =
        std::find_if(bonusDatas.begin(), bonusDatas.end(), [level](const auto& b) { return b.level == level; });
    const BonusManager::EBonusType type =
        forced != bonusDatas.end() ? forced->bonusType : BonusManager::EBonusType::Null;
    const BonusManager* bonus = Game::Bonuses();
    if (bonus && bonus->IsAvaiableBonus(type)) SpawnBonusOrb(type);
    co_await WaitSeconds{delayPost};
}

}  // namespace moo
