/*
 * Raises a boss damage curve value under 1 to 1, so 0.4 gives 1 and 2.5 stays.
 */
#include "economy/WeaponAbilitiesComponent.h"

#include <algorithm>

namespace moo {

float WeaponAbilitiesComponent::WAUfoDamage() const { return std::max(1.f, AtAbility(waUfoDamage)); }

}  // namespace moo
