/*
 * Runs the companion's appearance, closing blink and loss. CompanionBonus calls SetBonus and then
 * Show, which places the cow beside the player, grows it from nothing and schedules CoBlink for
 * the last seconds. A collision goes back to the bonus through DeactivateBonus, which switches
 * this object off; OnDisable then leaves the renderers visible for the next Show.
 */
#include "bonuses/CompanionBehaviour.h"

#include "bonuses/CompanionBonus.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace moo {
namespace {

Rigidbody2D* PlayerBody() {
    const GameManager* manager = GameManager::Instance();
    SceneObject* player = manager != nullptr ? manager->Player() : nullptr;
    return player != nullptr ? player->GetComponent<Rigidbody2D>() : nullptr;
}

}  // namespace

void CompanionBehaviour::Awake() {
    for (Renderer* r : Object().GetComponentsInChildren<Renderer>(true)) rnd.emplace_back(r);
    companionJoint = GetComponent<SpringJoint2D>();
    if (SpringJoint2D* joint = companionJoint.Get()) joint->SetConnectedBody(PlayerBody());
    if (lostClip) {
        lostAudioSource = GetScene().CreateObject("Companion Lost")->AddComponent<AudioSource>([this](AudioSource& a) {
            a.clip = lostClip;
            a.group = lostGroup;
        });
    }
}

void CompanionBehaviour::OnDestroy() {
    // The sound object is not a child of the companion, so it has to be destroyed separately.
    if (AudioSource* lost = lostAudioSource.Get()) GetScene().Destroy(&lost->Object());
}

void CompanionBehaviour::SetBonus(CompanionBonus* owner) { bonus = owner; }

void CompanionBehaviour::Show(float duration) {
    const Rigidbody2D* player = PlayerBody();
    const SpringJoint2D* joint = companionJoint.Get();
    if (player != nullptr && joint != nullptr) {
        const Vector2 p = player->Position();
        const float d = joint->Distance();
        // On the side that faces the nearer wall, where there is more room.
        const float x = p.x > 0.f ? p.x + d : p.x - d;
        Object().transform.SetPosition({x, p.y, Object().transform.Position().z});
        if (auto* body = GetComponent<Rigidbody2D>()) {
            // The companion is reused, so speed left from its last outing is cleared before the
            // spring takes hold.
            body->SetVelocity({0.f, 0.f});
        }
    }
    Object().transform.SetLocalScale({0.f, 0.f, 0.f});
    Object().SetActive(true);
    Tween::Scale(&Object(), {1.f, 1.f, 1.f}, GrowSeconds);
    // A bonus of 10 seconds with a 1.5 second blink waits 8.5 seconds first. When the duration is
    // shorter than the blink, or not positive, the delay is zero and blinking starts at once.
    StartCoroutine(CoBlink(lastSecondsDuration, duration > 0.f ? std::max(0.f, duration - lastSecondsDuration) : 0.f));
}

Routine CompanionBehaviour::CoBlink(float length, float delay) {
    if (delay > 0.f) co_await WaitSeconds{delay};
    float elapsed = 0.f;
    // The length is checked between whole blinks: 1.5 seconds at 0.2 per half gives four blinks,
    // since the fourth starts at 1.2 and ends at 1.6.
    while (length > 0.f && elapsed < length) {
        SetShown(false);
        co_await WaitSeconds{blinkFrequency};
        elapsed += blinkFrequency;
        SetShown(true);
        co_await WaitSeconds{blinkFrequency};
        elapsed += blinkFrequency;
    }
    SetShown(true);
}

void CompanionBehaviour::SetShown(bool shown) {
    for (const Handle<Renderer>& r : rnd)
        if (Renderer* renderer = r.Get()) renderer->SetEnabled(shown);
}

bool CompanionBehaviour::IsShown() const {
    // Parts that no longer exist count as shown, and so does a model without renderers.
    return std::all_of(rnd.begin(), rnd.end(), [](const Handle<Renderer>& r) { return !r || r->Enabled(); });
}

void CompanionBehaviour::OnDisable() {
    // Its routines end with its object; it is ready, in full view, for the next bonus.
    SetShown(true);
}

void CompanionBehaviour::OnCollisionEnter2D(const Collision2D&) {
    // The sound starts first, since the next call switches the companion off.
    if (AudioSource* lost = lostAudioSource.Get()) lost->Play();
    if (CompanionBonus* owner = bonus.Get()) owner->DeactivateBonus();
}

}  // namespace moo
