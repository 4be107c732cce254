#pragma once
// The engine's process-wide state in one place: tests start each case from a fresh engine with one
// call, whatever the case before them left behind.

#include <cstdint>

namespace moo {

class EngineState {
public:
    /// Every process-wide holder of the engine as at a fresh start: time, input, the random
    /// generator (seeded with `seed`), the layer names, the physics and tween settings, the
    /// camera's output size, the art library's sources and the fonts, the sound device, clips and mixer volumes,
    /// the language and culture, the services and the stored settings (closed, reopened on next
    /// use); no current scene. A new holder of process-wide state is added here.
    static void Reset(std::uint64_t seed = 1);
};

}  // namespace moo
