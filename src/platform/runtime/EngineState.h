#pragma once
// The engine's process-wide state in one place: tests start each case from a fresh engine with one
// call, whatever the case before them left behind.

#include <cstdint>

namespace moo {

class EngineState {
public:
    /// Time, input, the random generator (seeded with `seed`), the physics settings, the camera's
    /// output size, the art library's sources, the game services and the stored settings (closed, reopened on
    /// next use), all as at a fresh start; no current scene.
    static void Reset(std::uint64_t seed = 1);
};

}  // namespace moo
