/*
 * Measures a trophy's goal and places the result among its thresholds. ProgressValue picks the
 * number for a goal kind from the progression, the wallet or the caller's count, and NextStep
 * finds the first threshold still ahead of such a number. GoalText then words a threshold for
 * display.
 */
#include "ui/TrophyComponent.h"

#include "economy/IntExtensions.h"
#include "economy/PlayerProgression.h"
#include "economy/PlayerWallet.h"

namespace moo {

TrophyComponent::Step TrophyComponent::NextStep(int value) const {
    // A threshold equal to the value counts as reached. With 5, 25, 100, a value of 5 gives index
    // 1 and 25, while 100 gives index 3 and -1.
    for (std::size_t i = 0; i < UnlockValues.size(); ++i)
        if (UnlockValues[i] > value) return {static_cast<int>(i), UnlockValues[i]};
    return {static_cast<int>(UnlockValues.size()), -1};
}

std::string TrophyComponent::GoalText(int threshold) const {
    return Localize(UnlockDescription, IntExtensions::ToMillennialNotationString(threshold, "##0.##"));
}

int TrophyComponent::ProgressValue(EUnlockType type, const PlayerProgression& progression, const PlayerWallet& wallet,
                                   int unlockedCount) {
    switch (type) {
        case EUnlockType::CoinsCollected:
            return progression.totCollectedCoins;
        case EUnlockType::MatchesWon:
            return progression.MatchesWon();
        case EUnlockType::MatchesLosed:
            return progression.losedMatches;
        case EUnlockType::MatchesPlayed:
            return progression.MatchesWon() + progression.losedMatches;
        case EUnlockType::OrbDestroyed:
            return progression.destroyedOrbs;
        case EUnlockType::ReachLevel:
            return progression.normalLevel;
        case EUnlockType::DamageLevel:
            return progression.damageLevel;
        case EUnlockType::BPSLevel:
            return progression.weaponRatioLevel;
        case EUnlockType::IdleLevel:
            return wallet.currentIdleMultiplierLevel;
        case EUnlockType::CoinLevel:
            return wallet.currentCoinMultiplierLevel;
        case EUnlockType::Buy:
            return unlockedCount;
        case EUnlockType::ReachEndlessLevel:
            return progression.EndlessHighScore();
        default:
            // Below every threshold above 0, so NextStep stays at the first step.
            return -1;
    }
}

}  // namespace moo
