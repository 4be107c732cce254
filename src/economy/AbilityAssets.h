#pragma once
// The ability assets shipped with the game: one JSON file per asset in the resource folders
// content/Abilities (weapons) and content/CowAbilities (cows), the file name being the asset's
// name. They are read once per run and shared; a bad field is logged with its file and path and
// keeps its default, a file that is not an object is left out.

#include "economy/CowAbilitiesComponent.h"
#include "economy/WeaponAbilitiesComponent.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace moo {

class AbilityAssets {
public:
    static const std::vector<std::unique_ptr<WeaponAbilitiesComponent>>& Weapons();
    static const std::vector<std::unique_ptr<CowAbilitiesComponent>>& Cows();
    /// The asset of that name, or null (logged) when there is none.
    static WeaponAbilitiesComponent* Weapon(std::string_view name);
    static CowAbilitiesComponent* Cow(std::string_view name);
    /// Every asset's levels back to 0 in memory (the stored levels stay); a game's start reads them.
    static void ResetLevels();

    static std::vector<std::unique_ptr<WeaponAbilitiesComponent>> LoadWeapons(const std::filesystem::path& folder);
    static std::vector<std::unique_ptr<CowAbilitiesComponent>> LoadCows(const std::filesystem::path& folder);
};

}  // namespace moo
