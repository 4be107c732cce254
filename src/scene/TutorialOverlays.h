#pragma once
// The tutorial: its manager, and one overlay per tutorial kind on a canvas above the flow screens.
// An overlay that comes up during play holds the game in the Tutorial phase (time stands still)
// until it is closed, so nothing can be lost while the player reads.

namespace moo {

class GameManager;
class Scene;

class TutorialOverlays {
public:
    static void Build(Scene& scene, GameManager& manager);
};

}  // namespace moo
