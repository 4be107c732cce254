#pragma once
// An orb that carries a bonus: it shows "?" instead of its hit points, swells with every hit, and
// releases its bonus when it dies. An orb whose bonus cannot be handed out removes itself.

#include "bonuses/BonusManager.h"
#include "orbs/OrbBehaviour.h"

#include <string>

namespace moo {

class BonusOrbBehaviour : public OrbBehaviour {
public:
    std::string hpText = "?";
    /// Scale added at zero hit points, on every axis.
    float maxAddedScale = 1.f;

    /// The bonus it will carry; Null means a random one.
    void SetForcedBonusType(BonusManager::EBonusType type) { forcedBonusType = type; }
    BonusManager::EBonusType ForcedBonusType() const { return forcedBonusType; }
    SceneObject* BonusObject() const { return bonusObject.Get(); }

    void Damage(int damage) override;
    void HandleDamage(int damage) override;
    void HandleDeath(int damage) override;

protected:
    void Awake() override;
    void Start() override;

private:
    Handle<SceneObject> bonusObject;
    BonusManager::EBonusType forcedBonusType = BonusManager::EBonusType::Null;
    Vector3 baseScale = Vector3::One();
};

}  // namespace moo
