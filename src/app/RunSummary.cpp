/*
 * Gathers wins, losses, earnings and the times of frames in play over a run, and renders them as
 * one JSON object. Observe attaches counting listeners to each new game manager and notes whether
 * the current frame is in play. FrameTimed relies on that note, so Observe has to run before it
 * for the same frame. Json adds the balances and progress as they stand when it is called.
 */
#include "app/RunSummary.h"

#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "platform/core/Scene.h"
#include "ui/UICollectCoinButton.h"

#include <nlohmann/json.hpp>

namespace moo {

void RunSummary::Observe() {
    GameManager* manager = GameManager::Instance();
    // Set before the early return, since it has to be fresh on every call, not only when the
    // manager changes.
    frameInPlay = manager != nullptr && manager->CurrentPhase() == EGameState::Gameplay;
    if (manager == nullptr || watched.Same(manager)) return;
    // Remembering the manager keeps the listeners to one set each; a second set would count
    // everything twice. They capture `this`, so this object must live as long as those events can
    // fire.
    watched = manager;
    manager->ChangeStateEvent.Add([this](EGameState phase) {
        if (phase == EGameState::EndGame) ++levelsWon;
        if (phase == EGameState::GameLost) ++levelsLost;
    });
    if (WalletManager* wallet = manager->GetWalletManager()) {
        wallet->OnGain.Add([this](std::string_view currency, int amount) {
            (currency == ToString(ECurrency::Premium) ? gemsEarned : coinsEarned) += amount;
        });
    }
    for (UICollectCoinButton* claim : manager->Object().GetScene().FindObjectsOfType<UICollectCoinButton>(true))
        claim->OnClaim.Add([this](int coins, int) { rewardsClaimed += coins; });
    if (PlayerProgressionManager* progression = manager->PlayerProgression()) {
        // Endless levels are won without leaving play: count them by their advance.
        progression->OnWin.Add([this](int) {
            GameManager* m = GameManager::Instance();
            // Normal wins are left out because the EndGame phase has already counted them.
            if (m && m->GameMode() == GameManager::EGameMode::Endless) ++levelsWon;
        });
    }
}

void RunSummary::FrameTimed(double ms) {
    if (frameInPlay) playTimes.Add(ms);
}

// Having no game manager counts as being at the menu.
bool RunSummary::BackAtTheMenu() const {
    const GameManager* manager = GameManager::Instance();
    return manager == nullptr || manager->CurrentPhase() == EGameState::MainMenu;
}

std::string RunSummary::Json(const FrameStats& stats) const {
    // The ordered variant keeps the keys in the order they are assigned below.
    nlohmann::ordered_json j;
    j["frames"] = stats.frames;
    j["levels_won"] = levelsWon;
    j["levels_lost"] = levelsLost;
    const GameManager* manager = GameManager::Instance();
    const PlayerProgressionManager* progression = Game::Progression();
    const WalletManager* wallet = Game::Wallet();
    // Without a progression or a wallet the fields are still written, levels as 1 and balances as
    // 0, so the set of keys stays the same.
    j["normal_level"] = progression ? progression->NormalLevel() : 1;
    j["endless_best"] = progression ? progression->ProgressionData().EndlessHighScore() : 1;
    j["coins"] = wallet ? wallet->FreeCurrency() : 0;
    j["gems"] = wallet ? wallet->PremiumCurrency() : 0;
    j["hearts"] = wallet ? wallet->ExtraLives() : 0;
    j["coins_earned"] = coinsEarned;
    j["gems_earned"] = gemsEarned;
    j["rewards_claimed"] = rewardsClaimed;
    // Rounds to three decimals: 16.66667 becomes 16.667.
    j["frame_ms_mean"] = std::round(stats.msMean * 1000.0) / 1000.0;
    j["frame_ms_worst"] = std::round(stats.msWorst * 1000.0) / 1000.0;
    j["frame_ms_median"] = std::round(stats.msMedian * 1000.0) / 1000.0;
    j["frame_ms_p99"] = std::round(stats.msP99 * 1000.0) / 1000.0;
    j["frames_over_twice_median"] = stats.overTwiceMedian;
    j["frame_spikes"] = stats.spikes;
    // The same figures again, but only over the frames that FrameTimed kept; `stats` comes from
    // the caller.
    const FrameStats play = playTimes.Stats();
    j["play_frames"] = play.frames;
    j["play_frame_ms_median"] = std::round(play.msMedian * 1000.0) / 1000.0;
    j["play_frame_ms_p99"] = std::round(play.msP99 * 1000.0) / 1000.0;
    j["play_frame_ms_worst"] = std::round(play.msWorst * 1000.0) / 1000.0;
    j["play_frames_over_twice_median"] = play.overTwiceMedian;
    j["play_frame_spikes"] = play.spikes;
    j["phase"] = manager ? ToString(manager->CurrentPhase()) : "none";
    return j.dump();
}

}  // namespace moo
