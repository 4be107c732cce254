/*
 * Keeps a list of entries from which bonuses are handed out and to which they return. A request
 * for a kind takes the first entry of that kind, while Null draws one by weight. The chosen entry
 * yields a live object, built from its template or reused, and then leaves the list. The object is
 * handed over inactive, so its receiver places and activates it.
 */
#include "bonuses/BonusManager.h"

#include "bonuses/DropBonus.h"
#include "core/GameManager.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace moo {

std::string_view BonusManager::ToString(EBonusType type) {
    switch (type) {
        case EBonusType::CoinPack:
            return "CoinPack";
        case EBonusType::Piercing:
            return "Piercing";
        case EBonusType::Invincibility:
            return "Invincibility";
        case EBonusType::Companion:
            return "Companion";
        case EBonusType::Null:
            break;
    }
    // Reached for Null and for a number outside the enum.
    return "Null";
}

// A kind set on the entry wins over the one read from the object. A template entry with no live
// object must have its kind set, or a request by kind passes it over.
BonusManager::EBonusType BonusManager::BonusData::BonusType() const {
    if (bonusType != EBonusType::Null) return bonusType;
    const SceneObject* object = bonusObject.Get();
    const DropBonus* bonus = object ? object->GetComponent<DropBonus>() : nullptr;
    return bonus ? bonus->BonusType() : EBonusType::Null;
}

// Without a game manager the curve is read at level 1.
float BonusManager::BonusData::RandomSpawnProbability() const {
    const GameManager* manager = GameManager::Instance();
    return randomSpawnProbabilityCurve.Evaluate(static_cast<float>(manager ? manager->CurrentLevel() : 1));
}

bool BonusManager::IsAvaiableBonus(EBonusType type) const {
    return std::any_of(avaiableBonuses.begin(), avaiableBonuses.end(),
                       [type](const BonusData& b) { return b.BonusType() == type; });
}

// Draws a point on the summed weights and walks to the entry that covers it. Weights 1, 3, 1 sum
// to 5; a draw of 3.5 passes 1 and stops at 4, the second entry. The pointer leads into the
// vector, so it holds only until the pool changes.
const BonusManager::BonusData* BonusManager::SelectRandomBonus() const {
    float sum = 0.f;
    for (const BonusData& b : avaiableBonuses) sum += b.RandomSpawnProbability();
    if (avaiableBonuses.empty() || sum <= 0.f) return nullptr;
    const float r = Random::Range(0.f, sum);
    float running = 0.f;
    for (const BonusData& b : avaiableBonuses) {
        running += b.RandomSpawnProbability();
        if (r <= running) return &b;
    }
    return &avaiableBonuses.back();
}

SceneObject* BonusManager::InstantiateBonus(EBonusType bonusType) {
    const BonusData* entry = nullptr;
    if (bonusType != EBonusType::Null) {
        // A request by kind ignores the weights, so an entry of weight 0 can still be handed out.
        const auto it = std::find_if(avaiableBonuses.begin(), avaiableBonuses.end(),
                                     [bonusType](const BonusData& b) { return b.BonusType() == bonusType; });
        entry = it != avaiableBonuses.end() ? &*it : nullptr;
    } else {
        entry = SelectRandomBonus();
    }
    if (entry == nullptr) return nullptr;
    SceneObject* object = nullptr;
    if (entry->instantiated) {
        object = entry->bonusObject.Get();
    } else if (entry->bonusTemplate) {
        if (Scene* scene = Scene::Current()) object = scene->Instantiate(entry->bonusTemplate);
    }
    // With no object to give, the entry stays listed and no event is raised.
    if (object == nullptr) return nullptr;
    object->SetActive(false);
    // Read before the erase, after which entry no longer points at the same element.
    const EBonusType kind = entry->BonusType();
    // The first entry of the kind leaves the pool (entries are equal by kind).
    avaiableBonuses.erase(std::find_if(avaiableBonuses.begin(), avaiableBonuses.end(),
                                       [kind](const BonusData& b) { return b.BonusType() == kind; }));
    // Raised after the erase, so listeners see the pool without this entry.
    OnSpawnEvent.Invoke(kind);
    return object;
}

void BonusManager::AddAvaiableBonus(SceneObject& instantiatedBonus) {
    instantiatedBonus.SetActive(false);
    // Compared by object, not by kind: two objects of one kind may both be listed.
    const bool listed = std::any_of(avaiableBonuses.begin(), avaiableBonuses.end(),
                                    [&](const BonusData& b) { return b.bonusObject.Same(&instantiatedBonus); });
    if (listed) return;
    BonusData entry;
    entry.instantiated = true;
    entry.bonusObject = &instantiatedBonus;
    if (const auto* bonus = instantiatedBonus.GetComponent<DropBonus>()) entry.bonusType = bonus->BonusType();
    avaiableBonuses.push_back(entry);
}

}  // namespace moo
