/*
 * Draws the boss's hit points for the current level and spends them. Damage scales a hit,
 * subtracts it and hands the same scaled amount to LifeCheck; HandleDamage and HandleDeath pass
 * the amount they are given to GameManager's level events. ShowDamage reads the shared hit points,
 * so they must be changed before it runs.
 */
#include "orbs/BossHealth.h"

#include "core/GameManager.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "orbs/OrbBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SkeletonEffect.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace moo {

void BossHealth::Awake() {
    const GameManager* manager = GameManager::Instance();
    const auto level = static_cast<float>(manager ? manager->CurrentLevel() : 1);
    // Curve values are cut to whole numbers before the draw, and both ends can come up: 10.9 and
    // 12.2 give 10, 11 or 12.
    hpMax = Random::IntInclusive(static_cast<int>(minHpCurve.Evaluate(level)),
                                 static_cast<int>(maxHpCurve.Evaluate(level)));
    healthPoints = hpMax;
    if (manager) manager->OnLevelGoal.Invoke(hpMax);
    ShowDamage();
}

void BossHealth::Damage(int damage) {
    if (healthPoints <= 0) return;
    const GameManager* manager = GameManager::Instance();
    const WeaponAbilitiesComponent* weapon = manager ? manager->CurrentWeaponData().abilities : nullptr;
    // Rounded before multiplying: at 1.4 a hit of 10 takes 10, at 1.6 it takes 20.
    const int multiplier = weapon ? Mathf::RoundToInt(weapon->WAUfoDamage()) : 1;
    healthPoints -= damage * multiplier;
    LifeCheck(damage * multiplier);
}

void BossHealth::HandleDamage(int damage) {
    if (const GameManager* manager = GameManager::Instance()) manager->OnLevelAdvance.Invoke(damage);
    ShowDamage();
    if (AudioSource* source = hitAudioSource.Get(); source && !source->IsPlaying()) source->Play();
}

void BossHealth::HandleDeath(int damage) {
    HandleDamage(damage);
    // Split orbs still make their children, which stay on the field.
    for (OrbBehaviour* orb : GetScene().FindObjectsOfType<OrbBehaviour>()) orb->HandleDeath(0);
    // Explode and NextLevelEndless read the boss's position, so the object is destroyed after
    // them.
    Explode();
    if (GameManager* manager = GameManager::Instance()) {
        if (manager->GameMode() == GameManager::EGameMode::Normal)
            manager->ChangeState(EGameState::EndGame);
        else
            manager->NextLevelEndless(GetTransform().Position());
    }
    GetScene().Destroy(&Object());
}

void BossHealth::ShowDamage() {
    SpriteRenderer* cracks = damageSprite.Get();
    if (cracks == nullptr) return;
    // A quarter of the hit points left gives alpha 0.75; the clamp covers a last hit that takes
    // them below zero.
    cracks->color.a = Mathf::Clamp01(1.f - GetHpPercentage());
}

void BossHealth::Explode() {
    if (!explosionTemplate) return;
    SceneObject* explosion =
        GetScene().Instantiate(explosionTemplate, GetTransform().Position(), Quaternion::Identity());
    if (explosion == nullptr) return;
    const SkeletonEffect* ring = explosion->GetComponentInChildren<SkeletonEffect>(true);
    // Without an effect the explosion lasts 1 second, unless its clip is longer.
    float length = ring ? ring->StateLength() : 1.f;
    if (const AudioSource* sound = explosion->GetComponentInChildren<AudioSource>(true); sound && sound->clip)
        length = std::max(length, static_cast<float>(sound->clip->Length()));
    GetScene().Destroy(explosion, length);
}

}  // namespace moo
