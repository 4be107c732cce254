/*
 * Adds a pair of persistent callbacks, run when the component is enabled and disabled.
 */
#include "core/OnStateExecute.h"

namespace moo {

void OnStateExecute::Register(std::function<void()> onEnable, std::function<void()> onDisable) {
    OnEnableAction.AddPersistent(std::move(onEnable));
    OnDisableAction.AddPersistent(std::move(onDisable));
}

}  // namespace moo
