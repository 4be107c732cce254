/*
 * Calls Reset on the coins found in the scene whenever this component is enabled.
 */
#include "bonuses/EndDestroyCoins.h"

#include "bonuses/CoinBehaviour.h"
#include "platform/core/Scene.h"

namespace moo {

void EndDestroyCoins::OnEnable() {
    for (CoinBehaviour* coin : GetScene().FindObjectsOfType<CoinBehaviour>()) coin->Reset();
}

}  // namespace moo
