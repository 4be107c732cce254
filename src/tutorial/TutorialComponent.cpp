#include "tutorial/TutorialComponent.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/storage/StoredSettings.h"

namespace moo {

void TutorialComponent::WaitUntilSpawnEvent(std::function<void()> spawnAction) {
    SpawnAction = std::move(spawnAction);
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        Log::Warning("tutorial \"{}\": no game manager to wait on", name);
        return;
    }
    // Never removed: the subscription ends with the game manager of the scene.
    manager->ChangeStateEvent.Add([weak = weak_from_this()](EGameState phase) {
        const auto step = weak.lock();
        if (step && phase == step->spawnType) step->RequestIfCondition();
    });
}

void TutorialComponent::RequestIfCondition() {
    if (IsCondition() && SpawnAction) SpawnAction();
}

bool TutorialComponent::IsCondition() const {
    const GameManager* manager = GameManager::Instance();
    return !IsCompleted() && manager != nullptr && manager->CurrentLevel() >= level;
}

void TutorialComponent::Completed() {
    StoredSettings::SetInt(SaveKey(), 1);
    // Kept at once: a tutorial closed just before the game is killed stays closed.
    StoredSettings::Save();
}

void TutorialComponent::ResetSave() {
    StoredSettings::SetInt(SaveKey(), 0);
    StoredSettings::Save();
}

bool TutorialComponent::IsCompleted() const { return StoredSettings::GetInt(SaveKey(), 0) == 1; }

}  // namespace moo
