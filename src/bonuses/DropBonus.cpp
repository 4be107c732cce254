/*
 * Runs a bonus from touch to return, using the model's active flag as the record of its state.
 * PickUp hides the model and stops the physics but leaves the object itself active, then starts
 * the subclass's effect; ReturnToPool lists the bonus again and undoes the hiding.
 */
#include "bonuses/DropBonus.h"

#include "core/GameAccess.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace moo {

void DropBonus::Awake() {
    if (Object().ChildCount() > 0) modelObject = Object().Child(0);
    ResetComponent::Awake();
}

bool DropBonus::ModelHidden() const {
    const SceneObject* model = modelObject.Get();
    return model != nullptr && !model->ActiveSelf();
}

void DropBonus::PickUp() {
    // A hidden model means the bonus was already collected, so a second contact cannot start the
    // effect twice.
    if (ModelHidden()) return;
    if (AudioSource* sound = collectAudioSource.Get()) sound->Play();
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(false);
    // It waits, invisible, where it was picked up.
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetSimulated(false);
    if (SceneObject* model = modelObject.Get()) model->SetActive(false);
    const Vector3 position = GetTransform().Position();
    ActivateBonus();
    if (!pickUpVFX) return;
    SceneObject* effect = GetScene().Instantiate(pickUpVFX, position, Quaternion::Identity());
    if (effect == nullptr) return;
    const auto* particles = effect->GetComponentInChildren<ParticleSystem>(true);
    // The last particle may be born as emission ends, so its longest lifetime is added: 2 s plus
    // 0.5 s keeps the effect for 2.5 s.
    GetScene().Destroy(effect, particles ? particles->duration + particles->startLifetime.max : 1.f);
}

void DropBonus::ReturnToPool() {
    if (BonusManager* bonus = Game::Bonuses())
        bonus->AddAvaiableBonus(Object());
    else
        Object().SetActive(false);
    // A bonus returned without being picked up still has its model, collider and body on.
    if (!ModelHidden()) return;
    if (SceneObject* model = modelObject.Get()) model->SetActive(true);
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(true);
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetSimulated(true);
}

}  // namespace moo
