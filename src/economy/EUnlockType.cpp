/*
 * Converts goal kinds to and from their names and checks that a number is a known kind.
 */
#include "economy/EUnlockType.h"

#include <array>

namespace moo {
namespace {

// Position is the enum value: "MatchesPlayed" at index 3 is MatchesPlayed = 3. A new kind needs
// its name at the matching place and a larger array size.
constexpr std::array<std::string_view, 13> Names{
    "CoinsCollected", "MatchesWon", "MatchesLosed", "MatchesPlayed", "OrbDestroyed",      "ReachLevel", "DamageLevel",
    "BPSLevel",       "IdleLevel",  "CoinLevel",    "Buy",           "ReachEndlessLevel", "ComingSoon"};

}  // namespace

bool IsKnown(EUnlockType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value < static_cast<std::int32_t>(Names.size());
}

std::string_view ToString(EUnlockType type) {
    return IsKnown(type) ? Names[static_cast<std::size_t>(type)] : std::string_view("Unknown");
}

std::optional<EUnlockType> UnlockTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<EUnlockType>(i);
    return std::nullopt;
}

}  // namespace moo
