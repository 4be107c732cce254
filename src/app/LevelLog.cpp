/*
 * Follows the game's phases and writes one CSV row per finished try of a level. Observe compares
 * the current phase with the last one seen and drives Begin, End and Write, while listeners on
 * orbs, wallet and Endless wins feed the counters in between. `inLevel` holds from Begin to Write;
 * `ended` holds from End until Write or a revive, so a lost try can go on. Write also moves a lost
 * Normal level forward and updates the totals that Done reads.
 */
#include "app/LevelLog.h"

#include "core/GameManager.h"
#include "economy/ECurrency.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "orbs/BossHealth.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/PlayerShoot.h"
#include "tools/AutoplayPlayer.h"

#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>

namespace moo {
namespace {

bool IsEndless(const GameManager& manager) { return manager.GameMode() == GameManager::EGameMode::Endless; }

}  // namespace

// Members are initialised in the order the class declares them, so `out` can read the path from
// `settings` after the move; `given` is already emptied by then. Keep `settings` declared before
// `out`.
LevelLog::LevelLog(Settings given) : settings(std::move(given)), out(settings.path) {
    if (!out) {
        // Tries are still followed without a file: Write skips only the row, so Done and the
        // passing of lost levels keep working.
        Log::Error("--level-log: {} cannot be written; no level rows are kept", settings.path);
        return;
    }
    out << Header() << '\n';
    wokeListener = OrbBehaviour::Woken().Add([this](OrbBehaviour& orb) { OrbWoke(orb); });
}

// The listeners point at this object, so they have to be detached before it goes. The wallet and
// the manager may already be gone, hence the checked handles.
LevelLog::~LevelLog() {
    OrbBehaviour::Woken().Remove(wokeListener);
    if (WalletManager* w = wallet.Get()) w->OnGain.Remove(this, &LevelLog::Gained);
    if (GameManager* manager = watched.Get())
        if (PlayerProgressionManager* progression = manager->PlayerProgression())
            progression->OnWin.Remove(this, &LevelLog::EndlessWon);
}

double LevelLog::ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The first two fields of statm are total and resident size in pages: 25600 resident pages of
    // 4096 bytes make 100 MB.
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool LevelLog::Done() const {
    // With untilLevel 10 and real losses, a lost level 10 does not end the run; with losses passed
    // it does. Both conditions rest on values set by Write, so the last row is out before this
    // turns true.
    const bool normalDone =
        settings.untilLevel > 0 && lastLevelEnded >= settings.untilLevel && (settings.passLosses || lastLevelWon);
    const bool endlessDone = settings.endlessRuns > 0 && endlessRunsEnded >= settings.endlessRuns;
    return normalDone || endlessDone;
}

void LevelLog::Observe() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    const EGameState now = manager->CurrentPhase();
    // An orb's hit points are given just after it wakes.
    CountWoken();
    // An Endless level won chains the next one without leaving play.
    if (now == EGameState::Gameplay && !inLevel && IsEndless(*manager)) Begin(*manager);
    if (watched.Same(manager) && now == phase) return;
    // `watched` still names the previous manager here, so the listeners are added once for each
    // new one. Moving the assignment below above this block would leave them out.
    if (!watched.Same(manager)) {
        wallet = manager->GetWalletManager();
        if (WalletManager* w = wallet.Get()) {
            w->OnGain.Add(this, &LevelLog::Gained);
            coinsAtRow = w->FreeCurrency();
            gemsAtRow = w->PremiumCurrency();
        }
        if (PlayerProgressionManager* progression = manager->PlayerProgression())
            progression->OnWin.Add(this, &LevelLog::EndlessWon);
    }
    watched = manager;
    phase = now;
    switch (now) {
        case EGameState::Gameplay:
            // A revive comes back to play within the same level.
            if (!inLevel) {
                Begin(*manager);
            } else if (ended) {
                // The End of the loss has already stored time, result and damage; the next End
                // overwrites them, so the row describes the whole try.
                ended = false;
                ++revives;
            }
            break;
        case EGameState::EndGame:
        case EGameState::GameLost:
            // The row waits for the main menu, because a revive may still resume this try and the
            // rewards are not yet in the wallet.
            if (inLevel) End(*manager, now == EGameState::EndGame);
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
    // Whatever is not the free currency is added to the gems.
    if (currency == ToString(ECurrency::Free))
        coinsGained += amount;
    else
        gemsGained += amount;
}

void LevelLog::OrbWoke(OrbBehaviour& orb) {
    // Two lists with different lives: `woken` is emptied as soon as the hit points are added,
    // `onField` keeps an orb until it is gone or has none left.
    if (!inLevel) return;
    woken.emplace_back(&orb);
    onField.emplace_back(&orb);
    if (firstOrb < 0.0) firstOrb = Time::ScaledTime() - startedAt;
}

void LevelLog::CountWoken() {
    for (const Handle<OrbBehaviour>& orb : woken)
        if (const OrbBehaviour* o = orb.Get()) waveHp += o->hpMax;
    woken.clear();
    // Pruned before the count, so the maximum is that of live orbs at the moments this runs, not
    // of all orbs woken.
    std::erase_if(onField, [](const Handle<OrbBehaviour>& orb) { return !orb || orb->Hp() <= 0; });
    mostOrbs = std::max(mostOrbs, static_cast<int>(onField.size()));
}

// An Endless win brings no change of phase, so the try is closed and written at once. Write clears
// `inLevel`, and the next Observe in play begins the following level.
void LevelLog::EndlessWon(int /*nextLevel*/) {
    GameManager* manager = watched.Get();
    if (manager == nullptr || !inLevel || !endless) return;
    End(*manager, true);
    Write(*manager);
}

void LevelLog::Begin(GameManager& manager) {
    const PlayerProgressionManager* progression = manager.PlayerProgression();
    if (progression == nullptr) return;
    const bool endlessNow = IsEndless(manager);
    const int now = progression->CurrentLevel();
    // Must run before `endless` and `level` are overwritten: level 7 lost and played again gives
    // try 1, then 2, and level 8 starts at 1.
    tries = endlessNow == endless && now == level ? tries + 1 : 1;
    endless = endlessNow;
    level = now;
    inLevel = true;
    ended = false;
    damageLevel = progression->ProgressionData().damageLevel;
    rateLevel = progression->ProgressionData().weaponRatioLevel;
    // The coin and gem gains are left alone here, as what came in since the last row, in the menu
    // too, belongs to this try's row.
    waveHp = 0;
    woken.clear();
    onField.clear();
    firstOrb = -1.0;
    mostOrbs = 0;
    revives = 0;
    // The boss is there from the level's start.
    if (const auto* boss = manager.Object().GetScene().FindObjectOfType<BossHealth>()) waveHp += boss->hpMax;
    startedAt = Time::ScaledTime();
}

void LevelLog::End(GameManager& manager, bool wonTry) {
    // Takes in orbs that woke after the last Observe, so that their hit points are not missing
    // from the row.
    CountWoken();
    ended = true;
    won = wonTry;
    seconds = Time::ScaledTime() - startedAt;
    if (SceneObject* player = manager.Player())
        if (const auto* shoot = player->GetComponent<PlayerShoot>()) dps = AutoplayPlayer::DamagePerSecond(*shoot);
}

void LevelLog::Write(GameManager& manager) {
    inLevel = false;
    ended = false;
    PlayerProgressionManager* progression = manager.PlayerProgression();
    if (progression == nullptr) return;
    // Spending is worked out from balances: 100 coins at the last row, 40 gained and 90 now means
    // 50 spent.
    const WalletManager* w = wallet.Get();
    const int coins = w ? w->FreeCurrency() : 0;
    const int gems = w ? w->PremiumCurrency() : 0;
    // The end screen's rewards are in the wallet once the menu is back.
    if (out)
        out << fmt::format("{},{},{},{},{},{:.2f},{},{},{},{},{},{},{:.1f},{},{:.1f},{},{},{:.1f},{:.1f}\n",
                           endless ? 'E' : 'N', level, settings.seed, tries, won ? 1 : 0, seconds, coinsGained,
                           gemsGained, std::max(0, coinsAtRow + coinsGained - coins),
                           std::max(0, gemsAtRow + gemsGained - gems), damageLevel, rateLevel, dps, waveHp, firstOrb,
                           mostOrbs, revives, Time::ScaledTime(), ResidentMegabytes())
            << std::flush;
    coinsGained = 0;
    gemsGained = 0;
    // The next row's spending is measured from these balances, so they are renewed together with
    // the zeroed gains.
    coinsAtRow = coins;
    gemsAtRow = gems;
    if (endless) {
        // A won Endless level continues the run; only a loss ends it.
        if (!won) ++endlessRunsEnded;
        return;
    }
    lastLevelEnded = level;
    lastLevelWon = won;
    // Moves on only if the progression still stands at the lost level, so one that has already
    // changed is not overwritten.
    if (!won && settings.passLosses && progression->NormalLevel() == level) progression->ForceNormalLevel(level + 1);
}

}  // namespace moo
