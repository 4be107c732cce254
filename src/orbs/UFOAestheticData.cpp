/*
 * Each look constructed this way gets new materials of its own, while copies of a look share
 * theirs through the pointers.
 */
#include "orbs/UFOAestheticData.h"

#include "platform/render/Material.h"

namespace moo {

UFOAestheticData::UFOAestheticData()
    : domeMaterial(std::make_shared<Material>("SaucerDome", "Dome")),
      shieldMaterial(std::make_shared<Material>("SaucerShield", "Sprite")) {
    domeMaterial->SetColor("_MainColor", Color{0.72f, 0.9f, 1.f, 1.f});
    shieldMaterial->SetColor("_MainColor", Color{0.55f, 0.95f, 1.f, 0.5f});
}

}  // namespace moo
