#pragma once
// While the finger is down the cow slides sideways toward the point under it, with an
// exponential ease, at its own height; the walk animation follows the distance moved. A held
// movement key or stick slides it the same way toward a point `keyReach` ahead, within the screen.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/InputAction.h"

namespace moo {

class Animator;
class Camera;
class ParticleSystem;
class Transform;

class PlayerMovement : public GameStateBehaviour {
public:
    /// Share of the remaining distance covered per second (clamped to all of it in one frame).
    float speed = 3.5f;
    /// How far ahead (world units) a held movement key puts the point the cow slides toward.
    float keyReach = 1.6f;
    /// Dust played while walking.
    Handle<ParticleSystem> dustParticle;

    /// Called by the walk state's hook: the dust points away from the target while it plays.
    void EnableDust(bool value);

    Vector2 ReachingPosition() const { return reachingPosition; }
    bool IsPressing() const { return isPressing || keyMove != 0.f; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPosition(const InputAction::CallbackContext& context);
    void OnPressed(const InputAction::CallbackContext& context);
    void OnReleased(const InputAction::CallbackContext& context);
    void OnMove(const InputAction::CallbackContext& context);
    /// The screen's edges in world units along x.
    Vector2 ScreenSpanX() const;
    void SetMotionSpeed(float value);

    Vector2 reachingPosition;
    bool isPressing = false;
    float keyMove = 0.f;
    Transform* t = nullptr;  // the component's own object's transform
    Handle<Camera> cam;
    Handle<Animator> animator;
    int animSpeedId = 0;
    Handle<InputAction> positionAction;
    Handle<InputAction> triggerAction;
    Handle<InputAction> moveAction;
};

}  // namespace moo
