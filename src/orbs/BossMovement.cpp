#include "orbs/BossMovement.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"

#include <cmath>

namespace moo {

void BossMovement::Awake() {
    const std::vector<SceneObject*> found = GetScene().FindAllWithTag("Limit");
    if (found.size() >= 2) {
        const bool firstIsNegative = found[0]->transform.Position().x < 0.f;
        limits[0] = firstIsNegative ? found[0] : found[1];
        limits[1] = firstIsNegative ? found[1] : found[0];
        limitOffset = limits[0]->transform.LocalScale().x;
    } else {
        Log::Warning("{}: the scene has {} objects tagged \"Limit\", two are needed", Object().Name(), found.size());
    }
    startPosition = GetTransform().Position().y;
    endPosition = startPosition - heightOffsetY;
    SpawnerMovement::Awake();
}

void BossMovement::OnEnable() {
    SpawnerMovement::OnEnable();
    if (!sequenceBuilt) {
        sequenceBuilt = true;
        verticalWait = Random::Range(minVerticalWait, maxVerticalWait);
        BuildSequence();
    }
    sequence.Play();
}

void BossMovement::OnDisable() {
    SpawnerMovement::OnDisable();
    sequence.Pause();
}

// Built once: the same wait, sink, stop and climb, looping for ever.
void BossMovement::BuildSequence() {
    SceneObject* self = &Object();
    sequence = Tween::NewSequence();
    sequence.AppendInterval(verticalWait)
        .AppendCallback([this] {
            wandering = false;
            RemoveVelocity();
        })
        .Append(Tween::MoveY(self, endPosition, verticalMovementDuration))
        .AppendInterval(stopDuration)
        .Append(Tween::MoveY(self, startPosition, verticalMovementDuration).SetEase(EEase::Linear))
        .AppendCallback([this] {
            wandering = true;
            InvertAndRandomizeSpeed();
        })
        // Gameplay time: the cycle stands still with the game.
        .SetUpdate(false)
        .SetTarget(this)
        .SetLoops(-1);
}

void BossMovement::FixedUpdate() {
    const SceneObject* low = limits[0].Get();
    const SceneObject* high = limits[1].Get();
    if (low == nullptr || high == nullptr) return;
    const Rigidbody2D* rb = body.Get();
    const float x = rb ? rb->Position().x : GetTransform().Position().x;
    const bool beyond = x < low->transform.Position().x + limitOffset || x > high->transform.Position().x - limitOffset;
    outOfMap = beyond ? (x >= 0.f ? 1 : -1) : 0;
}

// A limit touched while the boss sinks, rests or climbs must not set it wandering: low down it would
// pass under the limits and come up beyond one, where the limit it bumps on its way back keeps it
// off the screen for good.
void BossMovement::OnCollisionEnter2D(const Collision2D& collision) {
    if (wandering) SpawnerMovement::OnCollisionEnter2D(collision);
}

void BossMovement::RemoveVelocity() {
    if (Rigidbody2D* rb = body.Get()) rb->SetVelocity(Vector2::Zero());
}

void BossMovement::InvertAndRandomizeSpeed() {
    if (outOfMap == 0) {
        SpawnerMovement::InvertAndRandomizeSpeed();
        return;
    }
    // Same speed, back towards the middle.
    currentVelocity.x = std::fabs(currentVelocity.x) * static_cast<float>(-outOfMap);
    if (Rigidbody2D* rb = body.Get()) rb->SetVelocity({currentVelocity.x, currentVelocity.y});
}

}  // namespace moo
