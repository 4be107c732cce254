/*
 * Each StartAction call starts its own coroutine, so repeated calls overlap.
 */
#include "core/WaitToAction.h"

namespace moo {

void WaitToAction::StartAction() { StartCoroutine(CoStartAction()); }

Routine WaitToAction::CoStartAction() {
    co_await WaitSeconds{time};
    actions.Invoke();
}

}  // namespace moo
