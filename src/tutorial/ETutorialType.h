#pragma once
// The kinds of tutorial step; a step is shown by the overlay of the same kind.

#include <cstdint>
#include <optional>
#include <string_view>

namespace moo {

enum class ETutorialType : std::int32_t {
    Money = 0,
    Upgrade = 1,
    Stage = 2,
    DoubleMoneyRevenue = 3,
    ExtraHearts_WeaponMod = 4,
    Endless = 5,
    CowAbilities = 6,
};

std::string_view TutorialTypeName(ETutorialType type);
/// The member of that name, as step assets write it ("ExtraHearts_WeaponMod").
std::optional<ETutorialType> TutorialTypeFromName(std::string_view name);

}  // namespace moo
