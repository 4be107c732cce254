#pragma once
// The progression save record.

#include <algorithm>
#include <cstdint>

namespace moo {

struct PlayerProgression {
    std::int32_t normalLevel = 1;
    std::int32_t damageLevel = 0;
    std::int32_t weaponRatioLevel = 0;
    std::int32_t losedMatches = 0;
    std::int32_t totCollectedCoins = 0;
    std::int32_t destroyedOrbs = 0;
    std::int32_t endlessHighScore = 0;
    std::int32_t endlessLevel = 1;

    int MatchesWon() const { return normalLevel - 1; }
    int EndlessHighScore() const { return std::max(endlessHighScore, 1); }
};

}  // namespace moo
