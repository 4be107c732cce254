/*
 * Switches the dust on when the state is entered and off when it is left, through a PlayerMovement
 * found from the animator upwards; without one, nothing happens.
 */
#include "player/OnPlayerWalkCycle.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "player/PlayerMovement.h"

namespace moo {

void OnPlayerWalkCycle::OnStateEnter(Animator& animator, const AnimatorState&) {
    if (auto* movement = animator.GetComponentInParent<PlayerMovement>()) movement->EnableDust(true);
}

void OnPlayerWalkCycle::OnStateExit(Animator& animator, const AnimatorState&) {
    if (auto* movement = animator.GetComponentInParent<PlayerMovement>()) movement->EnableDust(false);
}

}  // namespace moo
