#pragma once
// The bare stepped scene of CoreFixture with the game's process-wide state fresh for each case too.

#include "scene/GameState.h"
#include "support/CoreFixture.h"

namespace moo::test {

class GameFixture : public CoreFixture {
protected:
    GameFixture() : CoreFixture(&GameState::Reset) {}
};

}  // namespace moo::test
