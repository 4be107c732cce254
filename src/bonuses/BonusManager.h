#pragma once
// The bonus pool and the timed bonuses, held by the game manager as a plain record.

#include "platform/core/Event.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace moo {

struct BonusManager {
    enum class EBonusType : std::int32_t { Null = 0, CoinPack = 1, Piercing = 2, Invincibility = 3, Companion = 4 };

    /// A bonus the spawner drops on a given level.
    struct ForcedBonusData {
        EBonusType bonusType = EBonusType::Null;
        int level = 0;
        EBonusType BonusType() const { return bonusType; }
        int Level() const { return level; }
    };

    // Minimal for now (they become full entries with their templates once bonuses are built): the kinds that
    // can be handed out.
    std::vector<EBonusType> avaiableBonuses;
    /// Raised with the kind of each bonus handed out (the tutorial waits on it).
    Event<EBonusType> OnSpawnEvent;

    int AvaiableBonuses() const { return static_cast<int>(avaiableBonuses.size()); }
    bool IsAvaiableBonus(EBonusType type) const {
        return std::find(avaiableBonuses.begin(), avaiableBonuses.end(), type) != avaiableBonuses.end();
    }
};

}  // namespace moo
