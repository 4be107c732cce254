#pragma once
// Skins: the chosen cow, weapon and background, and the saucer models of the stages.

#include "orbs/UFOAestheticData.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

#include <string>
#include <vector>

namespace moo {

class WeaponAbilitiesComponent;
class CowAbilitiesComponent;

class SkinManager : public Component {
public:
    struct PlayerData {
        Template model;
        std::string buttonSprite;
        const CowAbilitiesComponent* abilities = nullptr;
    };
    struct WeaponData {
        Template model;
        std::string buttonSprite;
        Template projectileTemplate;
        Template muzzleFlashTemplate;
        const WeaponAbilitiesComponent* abilities = nullptr;
    };

    /// Saucer models, repeated in order over the stages.
    std::vector<Template> spawnerModels;
    UFOAestheticData ufoData;

    Template GetUFOModel(int stage) const;
};

}  // namespace moo
