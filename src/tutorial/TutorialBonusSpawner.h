#pragma once
// The saucer of a level whose forced bonus brings up the step that teaches bonuses: a level spawner
// like any other, of its own type so that the tutorial's saucer can be told apart.

#include "orbs/SpawnerBehaviour.h"

namespace moo {

class TutorialBonusSpawner : public SpawnerBehaviour {};

}  // namespace moo
