/*
 * Fires projectiles for the companion while the fire input is held. Input events only flip a flag
 * and the animator's parameter; Update reads that flag and launches shots at a fixed interval.
 * Awake subscribes to the damage multiplier for the object's whole life, whereas the input
 * subscription lasts from OnEnable to OnDisable, so both pairs must stay matched.
 */
#include "bonuses/CompanionShoot.h"

#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "player/InputManager.h"
#include "player/PlayerShoot.h"
#include "player/Projectile.h"

#include <algorithm>
#include <cmath>

namespace moo {

void CompanionShoot::Awake() {
    animator = GetComponentInChildren<Animator>(true);
    // Seconds between shots: a rate of 5 gives 0.2. Rates below 1 count as 1, which also avoids
    // dividing by zero.
    cooldown = 1.f / static_cast<float>(std::max(1, baseBPS));
    animShootingId = Animator::StringToHash("Shooting");
    damage = baseDamage;
    if (GameManager* manager = GameManager::Instance()) progression = manager->PlayerProgression();
    // Called at once with the current multiplier, then on every change.
    if (PlayerProgressionManager* p = progression.Get())
        p->RegisterOnDamageUpdate(this, &CompanionShoot::UpdateDamage, true, true);
    GameStateBehaviour::Awake();
}

void CompanionShoot::OnEnable() {
    isShooting = false;
    InputManager* input = InputManager::Instance();
    if (input == nullptr) return;
    triggerAction = &input->IsTriggeredAction();
    triggerAction->performed.Add(this, &CompanionShoot::StartShoot);
    triggerAction->canceled.Add(this, &CompanionShoot::StopShoot);
    const GameManager* manager = GameManager::Instance();
    const SceneObject* player = manager != nullptr ? manager->Player() : nullptr;
    const PlayerShoot* playerShoot = player != nullptr ? player->GetComponent<PlayerShoot>() : nullptr;
    // If fire is already held when the companion appears, its performed event has passed, so the
    // state is copied from the player.
    if (playerShoot != nullptr && playerShoot->IsShooting()) SetShooting(true);
}

void CompanionShoot::OnDisable() {
    if (triggerAction == nullptr) return;
    triggerAction->performed.Remove(this, &CompanionShoot::StartShoot);
    triggerAction->canceled.Remove(this, &CompanionShoot::StopShoot);
    triggerAction = nullptr;
}

void CompanionShoot::OnDestroy() {
    GameStateBehaviour::OnDestroy();
    if (PlayerProgressionManager* p = progression.Get())
        p->UnregisterOnDamageUpdate(this, &CompanionShoot::UpdateDamage);
    // OnDisable clears triggerAction, so this repeat does nothing when the input was already
    // released.
    OnDisable();
}

void CompanionShoot::StartShoot(const InputAction::CallbackContext&) { SetShooting(true); }

void CompanionShoot::StopShoot(const InputAction::CallbackContext&) { SetShooting(false); }

void CompanionShoot::SetShooting(bool value) {
    isShooting = value;
    if (Animator* a = animator.Get()) a->SetBool(animShootingId, value);
}

void CompanionShoot::Update() {
    if (counter >= cooldown) {
        // Idle, it stays ready: the first shot of the next burst leaves at once.
        if (isShooting) {
            Shoot();
            // The surplus over the cooldown is dropped, and the frame that fills the counter does
            // not fire. With 0.1 s frames and a 0.2 s cooldown, shots leave 0.3 s apart.
            counter = 0.f;
        }
    } else {
        counter += Time::DeltaTime();
    }
}

void CompanionShoot::Shoot() {
    const SceneObject* from = muzzle.Get();
    const Vector3 at = from != nullptr ? from->transform.Position() : GetTransform().Position();
    Projectile::Launch(GetScene(), projectileTemplate, at, damage);
}

void CompanionShoot::UpdateDamage(float damageMultiplier) {
    // Computed from baseDamage each time, so successive multipliers never compound. Rounding goes
    // up: a base of 3 at 1.5 gives 5.
    damage = static_cast<int>(std::ceil(static_cast<float>(baseDamage) * damageMultiplier));
}

}  // namespace moo
