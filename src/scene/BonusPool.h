#pragma once
// Owns the scene's bonus pool, which the game manager holds by reference.

#include "bonuses/BonusManager.h"
#include "platform/core/Scene.h"

namespace moo {

struct BonusPool : SceneFacility {
    explicit BonusPool(Scene&) {}
    BonusManager manager;
};

}  // namespace moo
