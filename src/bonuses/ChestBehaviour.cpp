#include "bonuses/ChestBehaviour.h"

namespace moo {

void ChestBehaviour::CheckShow(int currentLevel) { lastCheckedLevel = currentLevel; }

}  // namespace moo
