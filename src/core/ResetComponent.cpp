/*
 * Ties membership in the game manager's reset list to the component's lifetime; without a manager,
 * both steps do nothing.
 */
#include "core/ResetComponent.h"

#include "core/GameManager.h"

namespace moo {

void ResetComponent::Awake() {
    if (GameManager* manager = GameManager::Instance()) manager->AddResettable(*this);
}

void ResetComponent::OnDestroy() {
    if (GameManager* manager = GameManager::Instance()) manager->RemoveResettable(*this);
}

}  // namespace moo
