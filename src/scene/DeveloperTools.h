#pragma once
// The developer tools of the game scene: the hidden frame-rate display, the version label, the
// on-screen message line and the tuning rows on the pause screen, hidden until the frame rate is
// opened (a double tap while paused; five quick taps close them).

namespace moo {

class Scene;

class DeveloperTools {
public:
    static void Build(Scene& scene);
    /// The game's tunable fields, by class and field name.
    static void RegisterTunables();
};

}  // namespace moo
