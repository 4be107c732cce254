#pragma once
// The progression save record ("pgs.json"): levels, the two weapon upgrades and the lifetime counters.

#include "platform/storage/SaveRecord.h"

#include <algorithm>
#include <cstdint>

namespace moo {

struct PlayerProgression {
    /// The next level to play in Normal mode.
    std::int32_t normalLevel = 1;
    std::int32_t damageLevel = 0;
    std::int32_t weaponRatioLevel = 0;
    std::int32_t losedMatches = 0;
    /// Currency gained in Normal mode, coins and gems alike.
    std::int32_t totCollectedCoins = 0;
    std::int32_t destroyedOrbs = 0;
    std::int32_t endlessHighScore = 0;
    std::int32_t endlessLevel = 1;

    int MatchesWon() const { return normalLevel - 1; }
    int EndlessHighScore() const { return std::max(endlessHighScore, 1); }

    bool operator==(const PlayerProgression&) const = default;
    static constexpr auto Describe() {
        using P = PlayerProgression;
        return DescribeRecord<P>("PlayerProgression", MOO_FIELD(P, normalLevel), MOO_FIELD(P, damageLevel),
                                 MOO_FIELD(P, weaponRatioLevel), MOO_FIELD(P, losedMatches),
                                 MOO_FIELD(P, totCollectedCoins), MOO_FIELD(P, destroyedOrbs),
                                 MOO_FIELD(P, endlessHighScore), MOO_FIELD(P, endlessLevel));
    }
};

}  // namespace moo
