#pragma once
// Gives every cow-ability asset its stored levels when the scene starts (or puts them back to 0
// when resetSave is on).

#include "economy/CowAbilitiesComponent.h"
#include "platform/core/Component.h"

#include <vector>

namespace moo {

class NewBehaviourScript : public Component {
public:
    bool loadByResources = true;
    bool resetSave = false;
    std::vector<CowAbilitiesComponent*> allWA;

protected:
    void Awake() override;
};

}  // namespace moo
