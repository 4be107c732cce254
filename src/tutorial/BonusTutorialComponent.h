#pragma once
// A tutorial step brought up by the spawning of a bonus of one kind.

#include "bonuses/BonusManager.h"
#include "tutorial/TutorialComponent.h"

namespace moo {

class BonusTutorialComponent : public TutorialComponent {
public:
    using TutorialComponent::TutorialComponent;

    BonusManager::EBonusType bonusType = BonusManager::EBonusType::Null;
    BonusManager::EBonusType BonusType() const { return bonusType; }

    void WaitUntilSpawnEvent(std::function<void()> spawnAction) override;
};

}  // namespace moo
