#pragma once
// Builds the game scene: every object, its configured values and the wiring of its controls.
// Everything is built inactive and then woken in the start-up order the game relies on:
// the game manager first; the unlock system and the UI hub before the wallet and the progression
// manager load their saves; then the rest of the scene.

namespace moo {

class Scene;

class GameScene {
public:
    static constexpr const char* Name = "Game";
    static void Build(Scene& scene);
    /// Names the physics layers and sets the collision matrix the game needs.
    static void ConfigureLayers();
};

}  // namespace moo
