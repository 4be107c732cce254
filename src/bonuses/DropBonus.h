#pragma once
// A bonus pickup: released by a bonus orb, it falls, and when the cow touches it its model hides
// and its effect starts. It goes back to the bonus pool when its effect is over.

#include "bonuses/BonusManager.h"
#include "bonuses/DropPickup.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace moo {

class AudioSource;

class DropBonus : public DropPickup {
public:
    BonusManager::EBonusType bonusType = BonusManager::EBonusType::Null;
    Handle<AudioSource> collectAudioSource;
    /// Shown where the bonus is picked up; destroyed after its particles.
    Template pickUpVFX;

    BonusManager::EBonusType BonusType() const { return bonusType; }
    void PickUp() override;
    virtual void ActivateBonus() = 0;
    /// Lists the bonus again and makes it whole for its next use.
    void ReturnToPool();
    /// Picked up and not yet returned.
    bool ModelHidden() const;

protected:
    /// Finds the visible model: the first child.
    void Awake() override;

    Handle<SceneObject> modelObject;
};

}  // namespace moo
