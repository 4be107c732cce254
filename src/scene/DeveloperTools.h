#pragma once
// The developer tools of the game scene: the hidden frame-rate display, the version label, the
// on-screen message line and, in development builds, tuning rows on the pause screen.

namespace moo {

class Scene;

class DeveloperTools {
public:
    static void Build(Scene& scene);
    /// The game's tunable fields, by class and field name.
    static void RegisterTunables();
};

}  // namespace moo
