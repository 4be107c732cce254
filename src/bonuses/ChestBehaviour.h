#pragma once
// The reward chest offered every few levels.

#include "platform/core/Component.h"

namespace moo {

class ChestBehaviour : public Component {
public:
    void CheckShow(int currentLevel);
    int LastCheckedLevel() const { return lastCheckedLevel; }

private:
    int lastCheckedLevel = 0;
};

}  // namespace moo
