#pragma once
// Shows its own object in one game mode only: on each mode change it is active iff the new mode is
// its own. Until the first change it keeps the visibility the scene gave it, so it belongs on an
// object that runs before the first game starts.

#include "core/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class UICheckGameMode : public Component {
public:
    GameManager::EGameMode gameMode = GameManager::EGameMode::Normal;

    void OnChangeGameMode(GameManager::EGameMode mode);

protected:
    /// Subscribes for good: an inactive object must still hear the change that brings it back.
    void Start() override;
    void OnDestroy() override;

private:
    Handle<GameManager> followed;
};

}  // namespace moo
