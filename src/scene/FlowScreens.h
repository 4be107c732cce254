#pragma once
// The screens that carry a run from the menu to a level and back: the splash, the main menu with
// its play control, the level caption and pause control during play, the pause screen (resume or
// back to the menu), and the won and lost screens with their continue controls.

namespace moo {

class Scene;
class GameManager;

class FlowScreens {
public:
    static void Build(Scene& scene, GameManager& manager);
};

}  // namespace moo
