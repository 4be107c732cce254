/*
 * Swaps the player's shot template through PlayerShoot and keeps what ActivePiercingBonus returned
 * until deactivation hands it back.
 */
#include "bonuses/PiercingShotBonus.h"

#include "core/GameManager.h"
#include "platform/core/SceneObject.h"
#include "player/PlayerShoot.h"

namespace moo {

void PiercingShotBonus::Awake() {
    const GameManager* manager = GameManager::Instance();
    if (SceneObject* player = manager ? manager->Player() : nullptr) playerShoot = player->GetComponent<PlayerShoot>();
    TemporaryBonus::Awake();
}

void PiercingShotBonus::ActivateBonus() {
    if (PlayerShoot* shoot = playerShoot.Get()) overridedProjectile = shoot->ActivePiercingBonus();
}

void PiercingShotBonus::DeactivateBonus() {
    if (overridedProjectile) {
        if (PlayerShoot* shoot = playerShoot.Get()) shoot->DeactivePiercingBonus(*overridedProjectile);
        // Emptied so that a second deactivation without a new activation has no old template to
        // hand back.
        overridedProjectile.reset();
    }
    TemporaryBonus::DeactivateBonus();
}

}  // namespace moo
