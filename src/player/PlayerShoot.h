#pragma once
// Automatic fire while the finger is down. Upgrades and weapon abilities become the damage of a
// projectile and the fire rate ("BPS"); above the per-beam limit extra rate becomes parallel
// beams, spread over a cycle of volleys (the magazine). Weapon abilities add piercing, explosive
// and merged volleys.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Required.h"
#include "platform/core/Template.h"
#include "platform/input/InputAction.h"

#include <vector>

namespace moo {

class Animator;
class CowAbilitiesComponent;
class GameManager;
class PlayerProgressionManager;
class SceneObject;
class WeaponAbilitiesComponent;

class PlayerShoot : public GameStateBehaviour {
public:
    /// Fired normally; replaced on a weapon change and by the piercing bonus.
    Template projectileTemplate;
    /// Spawn point of projectiles; its object holds the muzzle flash and is active only while firing.
    Required<SceneObject> muzzle{this, "muzzle"};
    int baseDamage = 1;
    int baseBPS = 5;
    /// Slots in the magazine cycle (at least 1).
    int magazineCapacity = 10;
    /// Fire rate above which extra rate becomes extra beams.
    int maxBPSEachBeam = 5;
    /// Shortest time between volleys: 1 / maxBPSEachBeam.
    float minCooldown = 0.25f;
    /// Horizontal spacing of parallel beams, in world units.
    float beamsOffset = 0.15f;
    /// Seconds a side beam takes to reach its lane.
    float reachBeamBulletTime = 0.15f;
    // Streak damage multiplier vars.
    float stepMultiplier = 0.1f;
    int streakMaxLength = 3;
    /// Used for piercing slots and during the piercing bonus.
    Template piercingProjectile;
    /// Given to explosive projectiles.
    Template explosionVFX;

    bool IsShooting() const { return isShooting; }
    int CurrentStreak() const { return currentStreak; }
    /// Clamped to [0, streakMaxLength].
    void SetCurrentStreak(int value);
    float CurrentStreakMultiplierPercentage() const { return (currentStreakMultiplier - 1.f) * 100.f; }
    void IncrementStreak() { SetCurrentStreak(currentStreak + 1); }

    /// Back to magazine slot 0 (every level reset).
    void Restart() { magazineIndex = 0; }
    /// A weapon change: returns the projectile it replaces. A muzzle flash replaces the old one.
    Template ChangeProjectile(const Template& projectile, const Template& muzzleFlash);
    /// Every shot pierces until the bonus ends; returns the template it replaced.
    Template ActivePiercingBonus();
    /// Puts back the template the bonus replaced.
    void DeactivePiercingBonus(const Template& projectile);

    // What the next volley carries.
    int Damage() const { return damage; }
    int CurrentBPS() const { return currentBPS; }
    float Cooldown() const { return cooldown; }
    int MagazineIndex() const { return magazineIndex; }
    const std::vector<int>& ExtraBeams() const { return extraBeam; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnChangeWeapon();
    void OnChangeCowAbilities();
    void UpdateDamage(float damageMultiplier);
    void UpdateBPS(float cooldownMultiplier);
    void StartShoot(const InputAction::CallbackContext& context);
    void StopShoot(const InputAction::CallbackContext& context);
    /// A held movement key fires, as a held finger does.
    void OnMove(const InputAction::CallbackContext& context);
    void SetShooting(bool value);
    void Shoot();

    Handle<Animator> animator;
    int animShootingId = 0;
    int damage = 0;
    int currentBPS = 0;
    bool isShooting = false;
    float cooldown = 0.f;
    float counter = 0.f;
    int currentStreak = 0;
    float currentStreakMultiplier = 1.f;
    std::vector<int> extraBeam;
    int magazineIndex = 0;
    const WeaponAbilitiesComponent* weaponAbility = nullptr;
    const CowAbilitiesComponent* cowAbility = nullptr;
    bool piercingBonusIsActive = false;
    bool reportedNothingToFire = false;

    Handle<GameManager> manager;
    Handle<PlayerProgressionManager> progression;
    Handle<InputAction> triggerAction;
    Handle<InputAction> moveAction;
};

}  // namespace moo
