/*
 * Keeps a skin's two upgrade levels matched to the stored settings and prices the next step of
 * each. SetStartLevel loads both levels first; a raise then changes memory and settings together,
 * or neither at the maximum. Charging the price is left to the caller.
 */
#include "economy/AbilitiesComponent.h"

#include "platform/core/Math.h"
#include "platform/storage/StoredSettings.h"

#include <algorithm>

namespace moo {

int AbilitiesComponent::NextCost(const Curve& curve, int level, int maxLevel) {
    if (level == maxLevel) return 0;
    // The curve is read at the level being bought: at level 2 of 5 the price is its value at 3,
    // rounded.
    return Mathf::RoundToInt(curve.Evaluate(static_cast<float>(level + 1)));
}

std::string AbilitiesComponent::AbilitiyName() const {
    if (const auto word = WordIDFromName(skinName)) return Localize(*word);
    return skinName;
}

float AbilitiesComponent::Damage() const { return std::max(1.f, damage.Evaluate(static_cast<float>(weaponLevel))); }

void AbilitiesComponent::SetStartLevel() {
    abilityLevel = StoredSettings::GetInt(AbilityKey(), 0);
    weaponLevel = StoredSettings::GetInt(WeaponKey(), 0);
}

bool AbilitiesComponent::IncreaseAbilityLevel() {
    if (abilityLevel >= maxAbilityLevel) return false;
    StoredSettings::SetInt(AbilityKey(), ++abilityLevel);
    // A bought level is saved at once, as its price is.
    StoredSettings::Save();
    return true;
}

bool AbilitiesComponent::IncreaseWeaponLevel() {
    if (weaponLevel >= maxWeaponLevel) return false;
    StoredSettings::SetInt(WeaponKey(), ++weaponLevel);
    StoredSettings::Save();
    return true;
}

void AbilitiesComponent::ResetSave() {
    abilityLevel = 0;
    weaponLevel = 0;
    StoredSettings::SetInt(AbilityKey(), 0);
    StoredSettings::SetInt(WeaponKey(), 0);
}

}  // namespace moo
