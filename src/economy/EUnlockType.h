#pragma once
// The goal kinds that unlock skins and measure trophies, each by one progress value.

#include <cstdint>
#include <optional>
#include <string_view>

namespace moo {

enum class EUnlockType : std::int32_t {
    CoinsCollected = 0,
    MatchesWon = 1,
    MatchesLosed = 2,
    MatchesPlayed = 3,
    OrbDestroyed = 4,
    ReachLevel = 5,
    DamageLevel = 6,
    BPSLevel = 7,
    IdleLevel = 8,
    CoinLevel = 9,
    /// Bought with a price; for trophies, the number of unlocked items.
    Buy = 10,
    ReachEndlessLevel = 11,
    /// Never reached: the item is announced but not yet in the game.
    ComingSoon = 12,
};

std::string_view ToString(EUnlockType type);
/// The kind of that name; none for an unknown name.
std::optional<EUnlockType> UnlockTypeFromName(std::string_view name);
/// Whether the value names one of the kinds above (a save or content file may hold others).
bool IsKnown(EUnlockType type);

}  // namespace moo
