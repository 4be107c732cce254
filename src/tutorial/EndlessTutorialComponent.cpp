/*
 * Swaps the base step's own level for the Endless unlock level and adds the Normal mode test,
 * while still refusing a completed step.
 */
#include "tutorial/EndlessTutorialComponent.h"

#include "core/GameManager.h"

namespace moo {

bool EndlessTutorialComponent::IsCondition() const {
    const GameManager* manager = GameManager::Instance();
    return !IsCompleted() && manager != nullptr && manager->GameMode() == GameManager::EGameMode::Normal &&
           manager->CurrentLevel() >= manager->LevelToUnlockEndless();
}

}  // namespace moo
