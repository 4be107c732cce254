#pragma once
// Marks a weapon mount inside a cow model; the skin manager puts the chosen weapon at each.

#include "platform/core/Component.h"

namespace moo {

class WeaponKeeper : public Component {};

}  // namespace moo
