#include "bonuses/CompanionAnimatorUpdate.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"

#include <cmath>

namespace moo {

void CompanionAnimatorUpdate::Awake() {
    animator = GetComponentInChildren<Animator>(true);
    speedId = Animator::StringToHash("MotionSpeed");
    body = GetComponent<Rigidbody2D>();
}

void CompanionAnimatorUpdate::Update() {
    Animator* a = animator.Get();
    const Rigidbody2D* b = body.Get();
    if (a == nullptr || b == nullptr) return;
    // The cow's walk reads "MotionSpeed" as the distance walked in the frame, as the player's does.
    a->SetFloat(speedId, std::abs(b->Velocity().x) * Time::DeltaTime());
}

}  // namespace moo
