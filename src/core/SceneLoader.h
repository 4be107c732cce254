#pragma once
// For interface controls: reload the scene or load another one. Saved data survive.

#include "platform/core/Component.h"

#include <string>

namespace moo {

class SceneLoader : public Component {
public:
    /// Time scale back to 1, then the active scene is built anew (between frames).
    void LoadCurrentScene();
    /// Leaves the time scale as it is.
    void LoadSceneByName(const std::string& name);
};

}  // namespace moo
