/*
 * Switches one animator between two controllers and two clocks as the component is enabled and
 * disabled.
 */
#include "presentation/OnShopSwapAnimator.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"

namespace moo {

void OnShopSwapAnimator::Awake() {
    animator = GetComponent<Animator>();
    // OnDisable puts this controller back, so it must be read before OnEnable first replaces it.
    if (animator) defaultController = animator->RuntimeController();
    GameStateBehaviour::Awake();
}

void OnShopSwapAnimator::OnEnable() {
    Animator* a = animator.Get();
    if (a == nullptr || !shopController) return;
    a->SetController(shopController);
    a->SetUnscaledTime(true);
}

void OnShopSwapAnimator::OnDisable() {
    Animator* a = animator.Get();
    if (a == nullptr) return;
    a->SetController(defaultController);
    a->SetUnscaledTime(false);
}

}  // namespace moo
