#pragma once
// The companion's gun: it fires while the player fires, at its own steady rate, with shots that
// follow the player's damage upgrades.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "platform/input/InputAction.h"

namespace moo {

class Animator;
class PlayerProgressionManager;
class SceneObject;

class CompanionShoot : public GameStateBehaviour {
public:
    int baseDamage = 1;
    int baseBPS = 5;
    Template projectileTemplate;
    Handle<SceneObject> muzzle;

    /// Handlers of the firing input.
    void StartShoot(const InputAction::CallbackContext& context);
    void StopShoot(const InputAction::CallbackContext& context);
    void UpdateDamage(float damageMultiplier);
    void Shoot();
    int Damage() const { return damage; }
    bool IsShooting() const { return isShooting; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetShooting(bool value);

    int damage = 1;
    float cooldown = 0.2f;
    float counter = 0.f;
    bool isShooting = false;
    Handle<Animator> animator;
    int animShootingId = 0;
    Handle<PlayerProgressionManager> progression;
    InputAction* triggerAction = nullptr;
};

}  // namespace moo
