#pragma once
// Poses the objects that animation tracks name: it records their bind pose once, and each
// frame puts every target back to it before applying the running tracks, so that targets the
// current tracks leave alone rest. Shared by the animator and the simple animation.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/AnimatorController.h"

#include <string>
#include <vector>

namespace moo {

class SceneObject;
class SpriteRenderer;

class PoseDriver {
public:
    /// Records the bind pose of every target named by the track lists (paths below root).
    void Bind(SceneObject& root, const std::vector<const std::vector<AnimationTrack>*>& trackLists);
    /// Bind pose, then the tracks of list `listIndex` at normalised time t.
    void Apply(std::size_t listIndex, float t);
    /// Puts every target back to its bind pose.
    void Restore();
    void Clear();

private:
    struct Binding {
        std::string path;
        Handle<SceneObject> object;
        Handle<SpriteRenderer> sprite;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        float alpha = 1.f;
    };
    struct Pose {
        Vector3 position;
        float turn;
        Vector3 scale;
        float alpha;
    };

    int BindingFor(SceneObject& root, const std::string& path);

    std::vector<Binding> bindings;
    std::vector<const std::vector<AnimationTrack>*> lists;
    /// Per list, per track: the binding it drives (-1 when its target is missing).
    std::vector<std::vector<int>> targets;
    std::vector<Pose> poses;  // scratch, kept to spare a per-frame allocation
};

}  // namespace moo
