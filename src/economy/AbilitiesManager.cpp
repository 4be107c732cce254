/*
 * Rebuilds the list from the shared weapon assets, then sets their levels; with loadByResources
 * off, nothing is touched.
 */
#include "economy/AbilitiesManager.h"

#include "economy/AbilityAssets.h"

namespace moo {

void AbilitiesManager::Awake() {
    if (!loadByResources) return;
    allAbilities.clear();
    for (const auto& asset : AbilityAssets::Weapons()) allAbilities.push_back(asset.get());
    AbilitiesComponent::StartLevels(allAbilities, resetSave);
}

}  // namespace moo
