#pragma once
// The notice that progress cannot be saved, on a canvas of its own over every screen, and the component
// that saves everything again once a passing problem (a full disk) is gone.

namespace moo {

class Scene;
class SceneObject;

class SaveNoticeBuilder {
public:
    static void Build(Scene& scene, SceneObject& managerObject);
};

}  // namespace moo
