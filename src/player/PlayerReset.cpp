#include "player/PlayerReset.h"

#include "core/GameManager.h"
#include "platform/core/SceneObject.h"
#include "player/PlayerShoot.h"

namespace moo {

void PlayerReset::Start() {
    playerShoot = GetComponent<PlayerShoot>();
    startPosition = GetTransform().Position();
}

void PlayerReset::Reset() {
    const GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->GameMode() == GameManager::EGameMode::Normal)
        GetTransform().SetPosition(startPosition);
    if (playerShoot) playerShoot->Restart();
}

}  // namespace moo
