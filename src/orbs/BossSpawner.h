#pragma once
// The boss's spawner: it never spends its budget, so orbs keep coming until the boss dies.

#include "orbs/SpawnerBehaviour.h"

namespace moo {

class BossSpawner : public SpawnerBehaviour {
public:
    bool HasToSpawn() const override { return true; }
};

}  // namespace moo
