#pragma once
// The check made once the scene is built: every reference the game relies on the scene to provide
// (the game manager's managers and player, the UI hub's chest, counters, the bonus pool, the skin
// lists, the drop pool, the shooter's templates, ...) is there. Each missing one is logged as an
// error naming the object and the field.

#include <string>
#include <vector>

namespace moo {

class Scene;

class SceneCheck {
public:
    /// "Object.field" for every reference left empty; logs each one.
    static std::vector<std::string> MissingReferences(const Scene& scene);
};

}  // namespace moo
