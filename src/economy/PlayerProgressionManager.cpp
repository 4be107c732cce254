#include "economy/PlayerProgressionManager.h"

#include "core/GameManager.h"

namespace moo {

bool PlayerProgressionManager::IsEndless() const {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->GameMode() == GameManager::EGameMode::Endless;
}

int PlayerProgressionManager::CurrentLevel() const {
    return IsEndless() ? playerProgression.endlessLevel : playerProgression.normalLevel;
}

void PlayerProgressionManager::SetCurrentLevel(int level) {
    (IsEndless() ? playerProgression.endlessLevel : playerProgression.normalLevel) = level;
}

void PlayerProgressionManager::NextLevel() {
    SetCurrentLevel(CurrentLevel() + 1);
    OnWin.Invoke(CurrentLevel());
    if (GameManager* manager = GameManager::Instance()) {
        manager->ReportScore(CurrentLevel(), IsEndless() ? GameManager::LeaderboardType::Endless
                                                         : GameManager::LeaderboardType::Normal);
    }
}

void PlayerProgressionManager::ResetLevel() {
    if (const GameManager* manager = GameManager::Instance()) playerProgression.endlessLevel = manager->FirstEndlessLevel();
}

}  // namespace moo
