/*
 * Turns pointer and movement-key input into a sideways slide of the cow. The input callbacks only
 * record state, and Update uses it once per frame, so several events between two frames end in one
 * step. Start must find the transform, camera and animator before that, and OnDestroy takes back
 * the subscriptions Start made. Finger and key share reachingPosition as their target, which
 * EnableDust also reads to aim the dust.
 */
#include "player/PlayerMovement.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "player/InputManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace moo {

void PlayerMovement::Start() {
    t = &GetTransform();
    if (GameManager* manager = GameManager::Instance()) cam = manager->MainCamera();
    if (!cam) cam = Camera::Main(GetScene());
    animator = GetComponentInChildren<Animator>();
    animSpeedId = Animator::StringToHash("MotionSpeed");

    InputManager* input = InputManager::Instance();
    // Without input the action handles stay empty, which is why OnDestroy tests each of them.
    if (input == nullptr) {
        Log::Warning("PlayerMovement on '{}': no input manager in the scene; the cow cannot be moved", Object().Name());
        return;
    }
    positionAction = &input->PositionAction();
    triggerAction = &input->IsTriggeredAction();
    positionAction->performed.Add(this, &PlayerMovement::OnPosition);
    triggerAction->performed.Add(this, &PlayerMovement::OnPressed);
    triggerAction->canceled.Add(this, &PlayerMovement::OnReleased);
    moveAction = &input->Buttons().Move();
    moveAction->performed.Add(this, &PlayerMovement::OnMove);
}

void PlayerMovement::OnEnable() {
    // The cow model may have been swapped since; its old controller went with it.
    if (!animator) animator = GetComponentInChildren<Animator>();
}

void PlayerMovement::OnDisable() { SetMotionSpeed(0.f); }

void PlayerMovement::OnDestroy() {
    GameStateBehaviour::OnDestroy();
    if (positionAction) positionAction->performed.Remove(this, &PlayerMovement::OnPosition);
    if (triggerAction) {
        triggerAction->performed.Remove(this, &PlayerMovement::OnPressed);
        triggerAction->canceled.Remove(this, &PlayerMovement::OnReleased);
    }
    if (moveAction) moveAction->performed.Remove(this, &PlayerMovement::OnMove);
}

void PlayerMovement::OnPosition(const InputAction::CallbackContext& context) {
    if (!cam || t == nullptr) return;
    const Vector2 screen = context.ReadValue<Vector2>();
    const Transform& cameraTransform = cam->GetTransform();
    const Vector3 forward = cameraTransform.Rotation() * Vector3::Forward();
    // Depth is measured along the camera's view direction, not as the straight distance. With the
    // camera 10 units back from the cow's plane it is 10, even if the cow stands 3 units aside,
    // where the distance would be about 10.44.
    const float depth = Vector3::Dot(forward, t->Position() - cameraTransform.Position());
    const Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
    // The target never moves the cow vertically.
    reachingPosition = {world.x, t->Position().y};
}

void PlayerMovement::OnPressed(const InputAction::CallbackContext&) { isPressing = true; }

void PlayerMovement::OnReleased(const InputAction::CallbackContext&) { isPressing = false; }

void PlayerMovement::OnMove(const InputAction::CallbackContext& context) { keyMove = context.ReadValue<float>(); }

Vector2 PlayerMovement::ScreenSpanX() const {
    // Without a camera the span is unbounded, so the clamp in Update lets a key's target through
    // unchanged.
    if (!cam || t == nullptr) return {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    const Transform& cameraTransform = cam->GetTransform();
    const float depth =
        Vector3::Dot(cameraTransform.Rotation() * Vector3::Forward(), t->Position() - cameraTransform.Position());
    // x carries the left edge and y the right one; std::clamp needs them in that order.
    return {cam->ScreenToWorldPoint({0.f, 0.f, depth}).x, cam->ScreenToWorldPoint({cam->PixelWidth(), 0.f, depth}).x};
}

void PlayerMovement::Update() {
    if (!isPressing && keyMove == 0.f) {
        SetMotionSpeed(0.f);
        return;
    }
    const Vector2 p = t->Position().XY();
    if (!isPressing) {
        // A finger, when there is one, leads; a key's target runs ahead of the cow and stops at the screen's edge.
        const Vector2 span = ScreenSpanX();
        // At x 1 with a full key to the right the target is 2.6, or 2.5 if the edge lies there. It
        // is renewed each frame, so the cow keeps an even pace until the edge comes within reach.
        reachingPosition = {std::clamp(p.x + keyMove * keyReach, span.x, span.y), p.y};
    }
    // A 0.02 s frame at speed 3.5 covers 0.07 of the way, 0.14 of 2 units. The clamp stops a long
    // frame from overshooting the target.
    const float f = Mathf::Clamp01(speed * Time::DeltaTime());
    const Vector2 q = p + (reachingPosition - p) * f;
    SetMotionSpeed(Vector2::Distance(p, q));
    t->SetPosition({q.x, q.y, 0.f});
}

void PlayerMovement::SetMotionSpeed(float value) {
    if (animator) animator->SetFloat(animSpeedId, value);
}

void PlayerMovement::EnableDust(bool value) {
    if (!dustParticle) return;
    if (!value) {
        dustParticle->Stop();
        return;
    }
    const Vector3 from{reachingPosition.x, reachingPosition.y, 0.f};
    const Vector3 away = GetTransform().Position() - from;
    // The emitter sprays along its up axis; a zero vector leaves its turn as it is.
    if (away.x != 0.f || away.y != 0.f) {
        // Turning the up axis by an angle a gives (-sin a, cos a), hence the swapped and negated
        // arguments. With the target to the right, away is (-1, 0) and the result is 90 degrees,
        // which points up to the left.
        const float degrees = std::atan2(-away.x, away.y) * Mathf::Rad2Deg;
        dustParticle->GetTransform().SetRotation(Quaternion::Euler(0.f, 0.f, degrees));
    }
    dustParticle->Play();
}

}  // namespace moo
