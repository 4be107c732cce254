#pragma once
// The game's process-wide state in one place, beside the engine's: tests start each case from a
// fresh game with one call, whatever the case before them left behind.

#include <cstdint>

namespace moo {

class GameState {
public:
    /// Every process-wide holder of the game as at a fresh start (the tunable fields, the coin labels
    /// shown, the orb watchers, the effects' container, the volumes before the audio switches, the
    /// analytics switch, the ability assets' levels), then the engine's (`EngineState::Reset`).
    /// A new holder of process-wide state in the game is added here.
    static void Reset(std::uint64_t seed = 1);
};

}  // namespace moo
