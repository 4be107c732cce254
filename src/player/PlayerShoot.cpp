/*
 * Fires volleys at a steady interval while a finger or movement key is held. Upgrades and ability
 * changes run through UpdateDamage and UpdateBPS, which leave their results in damage, cooldown
 * and extraBeam. Input callbacks only switch isShooting; Update counts the time and calls Shoot,
 * which reads those results for the current magazine slot and then moves to the next slot. Start
 * has to size extraBeam before the first rate computation, since that writes into it by index.
 */
#include "player/PlayerShoot.h"

#include "core/GameManager.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "player/InputManager.h"
#include "player/Projectile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace moo {
namespace {

/// Lateral offset of beam i of n: odd counts start in the middle, even ones half a step aside;
/// then alternately right and left, moving out.
float BeamOffset(int i, int n, float o) {
    // With a step of 0.15, three beams get 0, 0.15 and -0.15, and two beams get 0.075 and -0.075.
    // The integer divisions pair up the beams that share a distance from the middle.
    const float side = i % 2 == 0 ? 1.f : -1.f;
    if (n % 2 == 1) return i == 0 ? 0.f : -side * static_cast<float>((i + 1) / 2) * o;
    return side * (static_cast<float>(i / 2) + 0.5f) * o;
}

// A ratio of 3 picks slots 0, 3, 6 and 9 of a magazine of ten. Slot 0 matches every nonzero ratio;
// callers rule out 0 first, for which fmod has no usable result.
bool IsSlotOf(int index, float ratio) { return std::fmod(static_cast<float>(index), ratio) == 0.f; }

}  // namespace

void PlayerShoot::Start() {
    animator = GetComponentInChildren<Animator>();
    animShootingId = Animator::StringToHash("Shooting");

    // The capacity is a divisor in UpdateBPS and Shoot, so zero must not get past this point.
    if (magazineCapacity < 1) {
        Log::Error("PlayerShoot on '{}': magazine capacity {} is not allowed; using 1", Object().Name(),
                   magazineCapacity);
        magazineCapacity = 1;
    }
    extraBeam.assign(static_cast<std::size_t>(magazineCapacity), 0);
    magazineIndex = 0;

    manager = GameManager::Instance();
    if (manager) {
        weaponAbility = manager->CurrentWeaponData().abilities;
        cowAbility = manager->CurrentCowData().abilities;
        manager->OnChangeWeapon.Add(this, &PlayerShoot::OnChangeWeapon);
        manager->OnChangeCowSkin.Add(this, &PlayerShoot::OnChangeCowAbilities);
        progression = manager->PlayerProgression();
    }
    if (progression) {
        progression->RegisterOnDamageUpdate(this, &PlayerShoot::UpdateDamage, true, true);
        progression->RegisterOnRatioUpdate(this, &PlayerShoot::UpdateBPS, true, true);
    } else {
        // Without upgrades both multipliers are 1.
        UpdateDamage(1.f);
        UpdateBPS(1.f);
    }
    counter = cooldown;  // the first volley can leave on the next frame

    InputManager* input = InputManager::Instance();
    if (input == nullptr) {
        Log::Warning("PlayerShoot on '{}': no input manager in the scene; the cow cannot fire", Object().Name());
        return;
    }
    triggerAction = &input->IsTriggeredAction();
    triggerAction->performed.Add(this, &PlayerShoot::StartShoot);
    triggerAction->canceled.Add(this, &PlayerShoot::StopShoot);
    moveAction = &input->Buttons().Move();
    moveAction->performed.Add(this, &PlayerShoot::OnMove);
}

void PlayerShoot::OnEnable() {
    if (!animator) animator = GetComponentInChildren<Animator>();
}

void PlayerShoot::OnDestroy() {
    GameStateBehaviour::OnDestroy();
    // The pairs removed here mirror those added in Start. Each handle is tested because the
    // manager, the progression or the input may not have been there.
    if (progression) {
        progression->UnregisterOnDamageUpdate(this, &PlayerShoot::UpdateDamage);
        progression->UnregisterOnRatioUpdate(this, &PlayerShoot::UpdateBPS);
    }
    if (manager) {
        manager->OnChangeWeapon.Remove(this, &PlayerShoot::OnChangeWeapon);
        manager->OnChangeCowSkin.Remove(this, &PlayerShoot::OnChangeCowAbilities);
    }
    if (triggerAction) {
        triggerAction->performed.Remove(this, &PlayerShoot::StartShoot);
        triggerAction->canceled.Remove(this, &PlayerShoot::StopShoot);
    }
    if (moveAction) moveAction->performed.Remove(this, &PlayerShoot::OnMove);
}

void PlayerShoot::OnChangeWeapon() {
    if (manager) weaponAbility = manager->CurrentWeaponData().abilities;
    // The change brings no multiplier with it, so the current one is asked for again, with 1
    // standing in when there is no progression.
    UpdateDamage(progression ? progression->DamageMultiplier() : 1.f);
    UpdateBPS(progression ? progression->RatioMultiplier() : 1.f);
}

void PlayerShoot::OnChangeCowAbilities() {
    if (manager) cowAbility = manager->CurrentCowData().abilities;
    // UpdateDamage does not read cowAbility, so only the rate is worked out again.
    UpdateBPS(progression ? progression->RatioMultiplier() : 1.f);
}

void PlayerShoot::UpdateDamage(float damageMultiplier) {
    // The base is rounded up, so a base of 1 with a multiplier of 1.2 gives 2. Each ability bonus
    // is then rounded on its own before it is added.
    damage = Mathf::CeilToInt(static_cast<float>(baseDamage) * damageMultiplier);
    if (weaponAbility != nullptr) {
        // Merged beams also scale with the fire rate of the previous computation.
        damage += Mathf::RoundToInt(weaponAbility->Damage()) + Mathf::RoundToInt(weaponAbility->WADamage()) +
                  Mathf::RoundToInt(weaponAbility->WADamageBySpeed()) * currentBPS;
    }
}

void PlayerShoot::UpdateBPS(float cooldownMultiplier) {
    // With a base of 5, a multiplier of 1.3, weapon speed 1 and cow speed 2, the rate is
    // floor(7.5) + 1 + 2 = 10.
    const float weaponSpeed = weaponAbility != nullptr ? weaponAbility->WASpeed() : 0.f;
    const float cowSpeed = cowAbility != nullptr ? cowAbility->CASpeed() : 0.f;
    // The weapon speed enters twice: inside the floor and rounded on its own.
    currentBPS = Mathf::FloorToInt(static_cast<float>(baseBPS) * cooldownMultiplier + weaponSpeed) +
                 Mathf::RoundToInt(weaponSpeed) + Mathf::RoundToInt(cowSpeed);
    // With minCooldown at 0.25, a rate of 3 waits about 0.33 s and a rate of 4 or more waits 0.25
    // s. The test also keeps a rate of 0 out of the division.
    cooldown = currentBPS > 0 ? std::max(1.f / static_cast<float>(currentBPS), minCooldown)
                              : std::numeric_limits<float>::infinity();

    const int excess = currentBPS - maxBPSEachBeam;
    if (excess <= 0) {
        std::fill(extraBeam.begin(), extraBeam.end(), 0);
        return;
    }
    // Each slot gets an equal share and the remainder is spread out. An excess of 13 over ten
    // slots gives one extra beam everywhere, and a step of 10 / 3 = 3 adds a second one in slots
    // 0, 3 and 6. The remainder is smaller than the capacity, so the step is at least 1 and k *
    // step stays inside the vector.
    std::fill(extraBeam.begin(), extraBeam.end(), excess / magazineCapacity);
    const int remainder = excess % magazineCapacity;
    if (remainder >= 1) {
        const int step = magazineCapacity / remainder;
        for (int k = 0; k < remainder; ++k) ++extraBeam[static_cast<std::size_t>(k * step)];
    }
}

void PlayerShoot::Update() {
    // The counter rests once it is full, so a press after a pause fires at the next Update. The
    // frame that fills it does not fire; the following one does.
    if (counter >= cooldown) {
        if (isShooting) {
            Shoot();
            counter = 0.f;
        }
    } else {
        counter += Time::DeltaTime();
    }
}

void PlayerShoot::Shoot() {
    int beams = extraBeam[static_cast<std::size_t>(magazineIndex)] + 1;
    Template chosen = projectileTemplate;
    // During the bonus projectileTemplate already holds the piercing shot, so the slot test is
    // skipped.
    if (weaponAbility != nullptr && weaponAbility->WAPiercingRatio() != 0.f && !piercingBonusIsActive &&
        IsSlotOf(magazineIndex, weaponAbility->WAPiercingRatio())) {
        chosen = piercingProjectile;
    }
    int projectileDamage = damage;
    if (weaponAbility != nullptr && weaponAbility->WADamageBySpeed() != 0.f) {
        // The volley becomes one shot with the damage of all its beams: three beams of 4 make a
        // single shot of 12, which flies in the middle lane.
        projectileDamage = beams * damage;
        beams = 1;
    }
    // The index moves on before the explosive test, while beams and piercing were read from the
    // old slot. With ten slots and both ratios at 5, slots 0 and 5 pierce, and the volleys of
    // slots 4 and 9 explode.
    magazineIndex = (magazineIndex + 1) % magazineCapacity;
    const bool explosive = weaponAbility != nullptr && weaponAbility->WAExplosionRatio() != 0.f &&
                           IsSlotOf(magazineIndex, weaponAbility->WAExplosionRatio());

    if (!chosen || !muzzle) {
        // The flag limits the warning to one per component instead of one per volley.
        if (!reportedNothingToFire)
            Log::Warning("PlayerShoot on '{}': no projectile template or muzzle; nothing is fired", Object().Name());
        reportedNothingToFire = true;
        return;
    }
    const Vector3 origin = muzzle->transform.Position();
    // Shots start at the muzzle, but the side lanes are measured from the cow's own x.
    const float playerX = GetTransform().Position().x;
    for (int i = 0; i < beams; ++i) {
        const float offset = BeamOffset(i, beams, beamsOffset);
        SceneObject* shot = Projectile::Launch(GetScene(), chosen, origin, projectileDamage);
        if (shot == nullptr) continue;
        auto* projectile = shot->GetComponent<Projectile>();
        if (projectile != nullptr && explosive) {
            // This has to follow Launch, whose Init clears the explosive flag and the effect.
            projectile->SetIsExplosive(true);
            projectile->SetExplosionVFX(explosionVFX);
        }
        if (offset == 0.f) {
            if (auto* sound = shot->GetComponentInChildren<AudioSource>()) sound->Play();
        } else if (projectile != nullptr) {
            // Side beams slide into their lane while they keep rising.
            projectile->SlideTo(playerX + offset, reachBeamBulletTime);
        }
    }
}

void PlayerShoot::StartShoot(const InputAction::CallbackContext&) { SetShooting(true); }

void PlayerShoot::StopShoot(const InputAction::CallbackContext&) {
    // Lifting the finger does not end the fire while a movement key is still held. OnMove makes
    // the matching check for the finger.
    SetShooting(moveAction && moveAction->ReadValue<float>() != 0.f);
}

void PlayerShoot::OnMove(const InputAction::CallbackContext& context) {
    const bool fingerDown = triggerAction && triggerAction->IsPressed();
    SetShooting(context.ReadValue<float>() != 0.f || fingerDown);
}

// Each change of isShooting passes through here, which keeps the animation and the muzzle object
// in step with it.
void PlayerShoot::SetShooting(bool value) {
    isShooting = value;
    if (animator) animator->SetBool(animShootingId, value);
    if (muzzle) muzzle->SetActive(value);
}

void PlayerShoot::SetCurrentStreak(int value) {
    currentStreak = Mathf::Clamp(value, 0, streakMaxLength);
    // A streak of 3 with a step of 0.1 gives 1.3, which the percentage getter reports as 30.
    currentStreakMultiplier = stepMultiplier * static_cast<float>(currentStreak) + 1.f;
}

Template PlayerShoot::ChangeProjectile(const Template& projectile, const Template& muzzleFlash) {
    Template previous = projectileTemplate;
    projectileTemplate = projectile;
    if (muzzleFlash && muzzle) {
        std::vector<SceneObject*> old;
        // The children are gathered first, so the walk by index does not depend on how Destroy
        // changes the child list.
        for (std::size_t i = 0; i < muzzle->ChildCount(); ++i) old.push_back(muzzle->Child(i));
        for (SceneObject* child : old) GetScene().Destroy(child);
        GetScene().Instantiate(muzzleFlash, muzzle.Get());
        // The new flash stays hidden until SetShooting next switches the muzzle on.
        muzzle->SetActive(false);
    }
    return previous;
}

Template PlayerShoot::ActivePiercingBonus() {
    piercingBonusIsActive = true;
    // The caller must keep the returned template and hand it to DeactivePiercingBonus, as no copy
    // stays here. A second call during the bonus would return the piercing template itself.
    Template replaced = projectileTemplate;
    projectileTemplate = piercingProjectile;
    return replaced;
}

void PlayerShoot::DeactivePiercingBonus(const Template& projectile) {
    piercingBonusIsActive = false;
    projectileTemplate = projectile;
}

}  // namespace moo
