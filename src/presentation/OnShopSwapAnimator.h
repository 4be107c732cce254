#pragma once
// Swaps an animated character to its shop animations while its phases run, on real time so that it
// keeps moving while play stands still; back to its own animations, on game time, outside them.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"

#include <memory>

namespace moo {

class Animator;
class AnimatorController;

class OnShopSwapAnimator : public GameStateBehaviour {
public:
    std::shared_ptr<const AnimatorController> shopController;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Animator> animator;
    std::shared_ptr<const AnimatorController> defaultController;
};

}  // namespace moo
