#pragma once
// Collects every coin left in the scene whenever one of its phases begins.

#include "core/GameStateBehaviour.h"

namespace moo {

class EndDestroyCoins : public GameStateBehaviour {
protected:
    void OnEnable() override;
};

}  // namespace moo
