/*
 * Looks up the player's PlayerInvincibility in Awake, starts it for the bonus duration on
 * activation and cuts it short on deactivation; if none was found, both skip that step.
 */
#include "bonuses/InvincibilityBonus.h"

#include "core/GameManager.h"
#include "platform/core/SceneObject.h"
#include "player/PlayerInvincibility.h"

namespace moo {

void InvincibilityBonus::Awake() {
    const GameManager* manager = GameManager::Instance();
    if (SceneObject* player = manager ? manager->Player() : nullptr)
        playerInvincibility = player->GetComponent<PlayerInvincibility>();
    TemporaryBonus::Awake();
}

void InvincibilityBonus::ActivateBonus() {
    if (PlayerInvincibility* invincibility = playerInvincibility.Get()) invincibility->ActiveInvincibility(duration);
}

void InvincibilityBonus::DeactivateBonus() {
    // A duration of 0 ends an invincibility in progress.
    if (PlayerInvincibility* invincibility = playerInvincibility.Get()) invincibility->ActiveInvincibility(0.f);
    // Comes last because the base may return this bonus to the pool at once.
    TemporaryBonus::DeactivateBonus();
}

}  // namespace moo
