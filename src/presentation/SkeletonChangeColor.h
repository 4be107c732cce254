#pragma once
// Gives a spawned skeletal effect a random tint from a pool, and gathers every such effect under
// one shared container that draws them as one group.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <vector>

namespace moo {

class SceneObject;

class SkeletonChangeColor : public Component {
public:
    static constexpr const char* ContainerName = "ExplosionVFX_SortingGroup";

    std::vector<Color> colorPool;

    /// The container of the current scene's effects, or null before the first one.
    static SceneObject* SortingGroupObject() { return sortingGroup.Get(); }
    static void ForgetSortingGroup() { sortingGroup = {}; }

protected:
    void Awake() override;
    void Start() override;

private:
    /// Shared by all effects; made anew once the scene that held it is gone.
    static Handle<SceneObject> sortingGroup;
};

}  // namespace moo
