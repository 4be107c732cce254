/*
 * Replaces the base step's phase trigger with the bonus manager's spawn event; the condition check
 * and the call of SpawnAction stay in the base class.
 */
#include "tutorial/BonusTutorialComponent.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"

namespace moo {

void BonusTutorialComponent::WaitUntilSpawnEvent(std::function<void()> spawnAction) {
    SpawnAction = std::move(spawnAction);
    const GameManager* manager = GameManager::Instance();
    BonusManager* bonuses = manager != nullptr ? manager->GetBonusManager() : nullptr;
    if (bonuses == nullptr) {
        Log::Warning("tutorial \"{}\": no bonus manager to wait on", Name());
        return;
    }
    // Never removed: the subscription ends with the bonus manager of the scene.
    bonuses->OnSpawnEvent.Add([weak = weak_from_this()](BonusManager::EBonusType spawned) {
        // weak_from_this yields the base type, so the cast is needed to reach bonusType; it holds
        // because the pointer was taken from an object of this class. A null result means the step
        // is gone.
        const auto step = std::static_pointer_cast<BonusTutorialComponent>(weak.lock());
        if (step && spawned == step->bonusType) step->RequestIfCondition();
    });
}

}  // namespace moo
