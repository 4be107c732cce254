#pragma once
// Runs scene-wired actions when its phases begin and end.

#include "core/GameStateBehaviour.h"
#include "platform/core/Event.h"

#include <functional>

namespace moo {

class OnStateExecute : public GameStateBehaviour {
public:
    Action OnEnableAction;
    Action OnDisableAction;

    void Register(std::function<void()> onEnable, std::function<void()> onDisable);

protected:
    void OnEnable() override { OnEnableAction.Invoke(); }
    void OnDisable() override { OnDisableAction.Invoke(); }
};

}  // namespace moo
