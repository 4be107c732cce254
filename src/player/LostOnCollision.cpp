/*
 * Reacts to a damaging contact by starting the dissolve on the cow's materials and then asking the
 * game manager for the lost state. The materials come from the PlayerInvincibility beside it;
 * without one the visual methods do nothing, yet a contact still ends the run.
 */
#include "player/LostOnCollision.h"

#include "core/GameManager.h"
#include "orbs/IDamager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "player/PlayerInvincibility.h"

namespace moo {

void LostOnCollision::Awake() {
    playerInvincibility = GetComponent<PlayerInvincibility>();
    if (!playerInvincibility)
        Log::Warning("LostOnCollision on '{}': no PlayerInvincibility beside it; the cow cannot dissolve",
                     Object().Name());
    dissolvePowerID = Material::PropertyToID("_DissolvePower");
    dissolveColorID = Material::PropertyToID("_DissolveColor");
}

void LostOnCollision::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.object == nullptr) return;
    // The damager may sit on a child of the object that was hit; objects without one are ignored.
    const auto* damager = collision.object->GetComponentInChildren<IDamager>();
    if (damager == nullptr) return;
    Dissolve(damager->GetDamageColor());
    if (GameManager* manager = GameManager::Instance()) manager->ChangeState(EGameState::GameLost);
}

void LostOnCollision::Dissolve(Color color) {
    if (!playerInvincibility) return;
    for (const auto& material : playerInvincibility->CowMaterials()) {
        // The colour applies at once, while the power moves to its maximum over dissolveDuration.
        material->SetColor(dissolveColorID, color);
        Tween::MaterialFloat(material, "_DissolvePower", MaxDissolvePower, dissolveDuration);
    }
}

void LostOnCollision::Appear() {
    if (!playerInvincibility) return;
    for (const auto& material : playerInvincibility->CowMaterials())
        Tween::MaterialFloat(material, "_DissolvePower", MinDissolvePower, appearDuration);
}

void LostOnCollision::Restore() {
    if (!playerInvincibility) return;
    for (const auto& material : playerInvincibility->CowMaterials()) {
        // The tween has to go first, or one still running would overwrite the value set here.
        Tween::Kill(material.get());
        material->SetFloat(dissolvePowerID, MinDissolvePower);
    }
}

}  // namespace moo
