/*
 * Translates tutorial kinds to names and back through one shared table, so both directions use the
 * same spelling.
 */
#include "tutorial/ETutorialType.h"

#include <array>
#include <utility>

namespace moo {
namespace {

// A new enum member needs a row here and a larger array size; without its row it has no name and
// cannot be read from an asset.
constexpr std::array<std::pair<ETutorialType, std::string_view>, 7> Names{{
    {ETutorialType::Money, "Money"},
    {ETutorialType::Upgrade, "Upgrade"},
    {ETutorialType::Stage, "Stage"},
    {ETutorialType::DoubleMoneyRevenue, "DoubleMoneyRevenue"},
    {ETutorialType::ExtraHearts_WeaponMod, "ExtraHearts_WeaponMod"},
    {ETutorialType::Endless, "Endless"},
    {ETutorialType::CowAbilities, "CowAbilities"},
}};

}  // namespace

std::string_view TutorialTypeName(ETutorialType type) {
    for (const auto& [member, name] : Names)
        if (member == type) return name;
    return "";
}

// The match is exact, including case: "Money" is found, "money" gives nullopt.
std::optional<ETutorialType> TutorialTypeFromName(std::string_view name) {
    for (const auto& [member, memberName] : Names)
        if (memberName == name) return member;
    return std::nullopt;
}

}  // namespace moo
