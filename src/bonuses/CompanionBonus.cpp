/*
 * Lends the player a companion for the length of the bonus. ActivateBonus creates or reuses the
 * object and lets CompanionBehaviour bring it in; DeactivateBonus hides it and then lets
 * TemporaryBonus finish, and is also what the companion calls when it is struck.
 */
#include "bonuses/CompanionBonus.h"

#include "bonuses/CompanionBehaviour.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

namespace moo {

void CompanionBonus::ActivateBonus() {
    if (!companion && companionTemplate) {
        const GameManager* manager = GameManager::Instance();
        SceneObject* player = manager ? manager->Player() : nullptr;
        companion = GetScene().Instantiate(companionTemplate, player ? player->transform.Position() : Vector3::Zero(),
                                           Quaternion::Identity());
    }
    if (SceneObject* buddy = companion.Get()) {
        if (auto* behaviour = buddy->GetComponent<CompanionBehaviour>()) {
            // The owner is set before the companion appears, so a strike can already end the
            // bonus.
            behaviour->SetBonus(this);
            behaviour->Show(duration);
        } else {
            buddy->SetActive(true);
        }
    }
    if (AudioSource* call = minionPlayAudioSource.Get()) call->Play();
}

void CompanionBonus::DeactivateBonus() {
    if (SceneObject* buddy = companion.Get()) buddy->SetActive(false);
    TemporaryBonus::DeactivateBonus();
}

}  // namespace moo
