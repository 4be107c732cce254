#pragma once
// Gives every weapon-ability asset its stored levels when the scene starts (or puts them back to
// 0 when resetSave is on).

#include "economy/WeaponAbilitiesComponent.h"
#include "platform/core/Component.h"

#include <vector>

namespace moo {

class AbilitiesManager : public Component {
public:
    bool loadByResources = true;
    bool resetSave = false;
    std::vector<AbilitiesComponent*> allAbilities;

protected:
    void Awake() override;
};

}  // namespace moo
