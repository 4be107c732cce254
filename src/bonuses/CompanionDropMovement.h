#pragma once
// The falling companion bonus swings from side to side until it lands.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Sequence.h"

namespace moo {

class CompanionDropMovement : public GameStateBehaviour {
public:
    /// Degrees to each side.
    float angle = 45.f;
    /// Seconds of one swing.
    float oscillationTime = 1.5f;
    /// What swings: the pickup's picture, so that its body keeps falling straight (itself when empty).
    Handle<SceneObject> swing;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    void Hold();

    Sequence sequence;
};

}  // namespace moo
