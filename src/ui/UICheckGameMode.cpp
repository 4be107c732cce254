/*
 * Follows the game manager's mode changes and keeps its object active only while the latest
 * announced mode equals gameMode.
 */
#include "ui/UICheckGameMode.h"

#include "platform/core/SceneObject.h"

namespace moo {

void UICheckGameMode::Start() {
    followed = GameManager::Instance();
    if (GameManager* manager = followed.Get()) manager->OnChangeGameMode.Add(this, &UICheckGameMode::OnChangeGameMode);
}

// Removed here rather than on hiding, so a hidden object can be shown again.
void UICheckGameMode::OnDestroy() {
    if (GameManager* manager = followed.Get())
        manager->OnChangeGameMode.Remove(this, &UICheckGameMode::OnChangeGameMode);
}

void UICheckGameMode::OnChangeGameMode(GameManager::EGameMode mode) { Object().SetActive(mode == gameMode); }

}  // namespace moo
