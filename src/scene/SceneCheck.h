#pragma once
// The check made once the scene is built: every reference the game relies on the scene to provide
// is there. Required references (`Required<T>`) are walked on every component, whatever they are;
// the lists and values a reference cannot say (the saucer templates, the bonus pool, the skin lists,
// the drop pool, the shooter's templates, ...) are checked by name. Each missing one is logged as an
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
