#include "app/LevelLog.h"

#include "core/GameManager.h"
#include "economy/ECurrency.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <fmt/format.h>

#include <unistd.h>

namespace moo {

LevelLog::LevelLog(const std::string& path, unsigned long long runSeed) : out(path), seed(runSeed) {
    if (!out) {
        Log::Error("--level-log: {} cannot be written; no level rows are kept", path);
        return;
    }
    out << Header() << '\n';
}

LevelLog::~LevelLog() {
    if (WalletManager* w = wallet.Get()) w->OnGain.Remove(this, &LevelLog::Gained);
}

double LevelLog::ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void LevelLog::Observe() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    const EGameState now = manager->CurrentPhase();
    if (watched.Same(manager) && now == phase) return;
    if (!watched.Same(manager)) {
        wallet = manager->GetWalletManager();
        if (WalletManager* w = wallet.Get()) w->OnGain.Add(this, &LevelLog::Gained);
    }
    watched = manager;
    phase = now;
    switch (now) {
        case EGameState::Gameplay:
            // A revive comes back to play within the same level.
            if (!inLevel && manager->GameMode() == GameManager::EGameMode::Normal) Begin(*manager);
            break;
        case EGameState::EndGame:
        case EGameState::GameLost:
            if (!inLevel) break;
            ended = true;
            won = now == EGameState::EndGame;
            seconds = Time::ScaledTime() - startedAt;
            break;
        case EGameState::MainMenu:
            if (ended) Write(*manager);
            break;
        default:
            break;
    }
}

void LevelLog::Finish() {
    if (GameManager* manager = GameManager::Instance(); manager != nullptr && ended) Write(*manager);
}

void LevelLog::Gained(std::string_view currency, int amount) {
    if (currency == ToString(ECurrency::Free))
        coinsGained += amount;
    else
        gemsGained += amount;
}

void LevelLog::Begin(GameManager& manager) {
    const PlayerProgressionManager* progression = manager.PlayerProgression();
    if (progression == nullptr) return;
    inLevel = true;
    ended = false;
    level = progression->NormalLevel();
    damageLevel = progression->ProgressionData().damageLevel;
    rateLevel = progression->ProgressionData().weaponRatioLevel;
    startedAt = Time::ScaledTime();
}

void LevelLog::Write(GameManager& manager) {
    inLevel = false;
    ended = false;
    PlayerProgressionManager* progression = manager.PlayerProgression();
    if (progression == nullptr) return;
    // The end screen's rewards are in the wallet once the menu is back.
    if (out)
        out << fmt::format("{},{},{},{:.2f},{},{},{},{},{:.1f}\n", level, seed, won ? 1 : 0, seconds, coinsGained,
                           gemsGained, damageLevel, rateLevel, ResidentMegabytes())
            << std::flush;
    coinsGained = 0;
    gemsGained = 0;
    if (!won && progression->NormalLevel() == level) progression->ForceNormalLevel(level + 1);
}

}  // namespace moo
