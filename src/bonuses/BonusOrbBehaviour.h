#pragma once
// Marks an orb that carries a bonus.

#include "bonuses/BonusManager.h"
#include "platform/core/Component.h"

namespace moo {

class BonusOrbBehaviour : public Component {
public:
    /// The bonus it will carry; Null means a random one. (Minimal for now: handing it out comes with the bonuses.)
    void SetForcedBonusType(BonusManager::EBonusType type) { forcedBonusType = type; }
    BonusManager::EBonusType ForcedBonusType() const { return forcedBonusType; }

private:
    BonusManager::EBonusType forcedBonusType = BonusManager::EBonusType::Null;
};

}  // namespace moo
