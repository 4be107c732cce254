#pragma once
// The hook of the cow's walk state: the dust plays while the walk runs.

#include "platform/render/AnimatorController.h"

namespace moo {

class OnPlayerWalkCycle : public AnimatorStateHook {
public:
    void OnStateEnter(Animator& animator, const AnimatorState& state) override;
    void OnStateExit(Animator& animator, const AnimatorState& state) override;
};

}  // namespace moo
