#pragma once
// Watches a run for the one-line JSON summary: levels won and lost, where the player got, money
// held, earned and credited by reward claims.
// Follows the game manager across scene reloads.

#include "platform/core/Handle.h"
#include "platform/runtime/Application.h"

#include <cstdint>
#include <string>

namespace moo {

class GameManager;

class RunSummary {
public:
    /// Called once a frame, before the frame runs.
    void Observe();
    /// Called once a frame, after it ran, with what it cost: frames of play are timed apart.
    void FrameTimed(double ms);
    int LevelsWon() const { return levelsWon; }
    int LevelsLost() const { return levelsLost; }
    int LevelsEnded() const { return levelsWon + levelsLost; }
    /// The run is between levels, in the main menu (or there is no game to wait for).
    bool BackAtTheMenu() const;
    std::string Json(const FrameStats& stats) const;

private:
    Handle<GameManager> watched;
    // Frames that began in play, without the menus, cards and end screens around it.
    FrameTimes playTimes;
    bool frameInPlay = false;
    int levelsWon = 0;
    int levelsLost = 0;
    // Sums of 64 bits: a long run's gains pass what one balance holds.
    std::int64_t coinsEarned = 0;
    std::int64_t gemsEarned = 0;
    std::int64_t rewardsClaimed = 0;
};

}  // namespace moo
