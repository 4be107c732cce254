/*
 * Remembers where the player stood at Start and, on a reset in Normal mode, returns it there.
 */
#include "player/PlayerReset.h"

#include "core/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "player/LostOnCollision.h"
#include "player/PlayerShoot.h"
#include "player/Projectile.h"

namespace moo {

void PlayerReset::Start() {
    playerShoot = GetComponent<PlayerShoot>();
    lostOnCollision = GetComponent<LostOnCollision>();
    startPosition = GetTransform().Position();
}

void PlayerReset::Reset() {
    if (lostOnCollision) lostOnCollision->Restore();
    const GameManager* manager = GameManager::Instance();
    // With no manager the mode is unknown, so position and shots are left alone while the other
    // two steps still run.
    if (manager != nullptr && manager->GameMode() == GameManager::EGameMode::Normal) {
        GetTransform().SetPosition(startPosition);
        for (Projectile* shot : GetScene().FindObjectsOfType<Projectile>()) GetScene().Destroy(&shot->Object());
    }
    if (playerShoot) playerShoot->Restart();
}

}  // namespace moo
