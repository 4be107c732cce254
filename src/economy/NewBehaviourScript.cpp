/*
 * Awake refills allWA with borrowed pointers to the cow assets before StartLevels; loadByResources
 * off skips both.
 */
#include "economy/NewBehaviourScript.h"

#include "economy/AbilityAssets.h"

namespace moo {

void NewBehaviourScript::Awake() {
    if (!loadByResources) return;
    allWA.clear();
    for (const auto& asset : AbilityAssets::Cows()) allWA.push_back(asset.get());
    AbilitiesComponent::StartLevels(allWA, resetSave);
}

}  // namespace moo
