#pragma once
// The saucer look a background supplies: dome and shield materials, electricity and spawn-light colours.

#include "platform/core/Math.h"

#include <memory>

namespace moo {

class Material;

struct UFOAestheticData {
    /// Starts as the default look: a pale blue glass dome and a cyan shield.
    UFOAestheticData();

    std::shared_ptr<Material> domeMaterial;
    std::shared_ptr<Material> shieldMaterial;
    Color electricityColor = Color::White();
    Color spawnLightColor = Color::White();
};

}  // namespace moo
