/*
 * Reserves a bonus in Start, so its entry is out of the pool while the orb lives, and holds it
 * inactive until death releases it at the orb's position. A forced kind counts only if set before
 * Start.
 */
#include "bonuses/BonusOrbBehaviour.h"

#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/core/Scene.h"
#include "platform/ui/WorldText.h"

namespace moo {

void BonusOrbBehaviour::Awake() {
    // Kept once, so that each swell starts from the original size and does not compound.
    baseScale = GetTransform().LocalScale();
    OrbBehaviour::Awake();
}

void BonusOrbBehaviour::Start() {
    if (WorldText* label = hpField.Get()) label->text = hpText;
    BonusManager* bonus = Game::Bonuses();
    if (SceneObject* carried = bonus ? bonus->InstantiateBonus(forcedBonusType) : nullptr) {
        bonusObject = carried;
        return;
    }
    GetScene().Destroy(&Object());
}

void BonusOrbBehaviour::Damage(int damage) {
    if (healthPoints <= 0) return;
    const GameManager* manager = GameManager::Instance();
    const WeaponAbilitiesComponent* weapon = manager ? manager->CurrentWeaponData().abilities : nullptr;
    // The weapon's extra damage is rounded to a whole number and is part of what LifeCheck
    // receives.
    if (weapon) damage += Mathf::RoundToInt(weapon->WAOrbBonusDamage());
    healthPoints -= damage;
    LifeCheck(damage);
}

void BonusOrbBehaviour::HandleDamage(int /*damage*/) {
    // The label keeps showing "?"; the orb swells as it weakens.
    const float swell = 1.f + (1.f - Mathf::Clamp01(GetHpPercentage())) * maxAddedScale;
    GetTransform().SetLocalScale(baseScale * swell);
}

void BonusOrbBehaviour::HandleDeath(int damage) {
    if (SceneObject* carried = bonusObject.Get()) {
        carried->transform.SetPosition(GetTransform().Position());
        carried->SetActive(true);
    }
    bonusObject.Reset();
    OrbBehaviour::HandleDeath(damage);
}

}  // namespace moo
