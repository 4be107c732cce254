/*
 * Turns an orb kind's level curves into numbers and makes orbs from them. The curves are read by
 * Init, or at first use for the current level, and the results are kept, so a new level needs
 * another Init.
 */
#include "orbs/OrbData.h"

#include "core/GameManager.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace moo {
namespace {

int CurrentLevel() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentLevel() : 1;
}

}  // namespace

void OrbData::Init(int currentLevel) {
    const auto level = static_cast<float>(currentLevel);
    // The cast drops the fraction: a curve value of 5.9 gives 5.
    minHp = static_cast<int>(minHpCurve.Evaluate(level));
    maxHp = static_cast<int>(maxHpCurve.Evaluate(level));
    spawnProbability = spawnProbabilityCurve.Evaluate(level);
    initialized = true;
}

void OrbData::InitIfNeeded() {
    if (!initialized) Init(CurrentLevel());
}

float OrbData::SpawnProbability() {
    InitIfNeeded();
    return spawnProbability;
}

OrbBehaviour* OrbData::Instantiate(Vector3 position) {
    InitIfNeeded();
    SceneObject* object = Scene::Current()->Instantiate(orbTemplate, position, Quaternion::Identity());
    OrbBehaviour* orb = object ? object->GetComponent<OrbBehaviour>() : nullptr;
    if (orb == nullptr) {
        Log::Error("orb kind {}: its template makes no orb", name);
        if (object) Destroy(object);
        return nullptr;
    }
    // Both ends can be drawn: limits of 5 and 8 give 5, 6, 7 or 8.
    orb->Init(Random::IntInclusive(minHp, maxHp));
    return orb;
}

}  // namespace moo
