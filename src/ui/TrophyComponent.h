#pragma once
// A trophy: a goal kind measured by one progress value, with ascending step thresholds. Trophies
// unlock nothing; the trophy panel shows the progress toward the next step.

#include "core/WordIDs.h"
#include "economy/EUnlockType.h"

#include <string>
#include <vector>

namespace moo {

struct PlayerProgression;
struct PlayerWallet;

class TrophyComponent {
public:
    /// The next step for a value: its index and threshold; every step reached gives index = the
    /// number of thresholds and maxValue -1.
    struct Step {
        int index = 0;
        int maxValue = -1;
    };

    /// The asset's name (its file's).
    std::string name;
    EUnlockType UnlockType = EUnlockType::CoinsCollected;
    WordIDs Title = WordIDs::EmptyID;
    /// The goal text, with one "{0}" for a threshold.
    WordIDs UnlockDescription = WordIDs::EmptyID;
    /// Ascending.
    std::vector<int> UnlockValues;

    /// The first step whose threshold is above the value.
    Step NextStep(int value) const;
    /// The goal text for a threshold.
    std::string GoalText(int threshold) const;

    /// The player's value for a goal kind; -1 for a kind with none.
    static int ProgressValue(EUnlockType type, const PlayerProgression& progression, const PlayerWallet& wallet,
                             int unlockedCount);
};

}  // namespace moo
