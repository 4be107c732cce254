/*
 * Ties a component's registration with the game manager to its lifetime; without a manager both
 * hooks do nothing.
 */
#include "core/GameStateBehaviour.h"

#include "core/GameManager.h"

namespace moo {

void GameStateBehaviour::Awake() {
    if (GameManager* manager = GameManager::Instance()) manager->RegisterToState(*this);
}

void GameStateBehaviour::OnDestroy() {
    if (GameManager* manager = GameManager::Instance()) manager->UnregisterToState(*this);
}

}  // namespace moo
