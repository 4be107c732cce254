#pragma once
// The scene's enabled renderers, cameras and lights, kept as they switch on and off so that
// drawing never walks the scene.

#include "platform/core/Scene.h"

#include <cstdint>
#include <vector>

namespace moo {

class Renderer;
class Camera;
class DirectionalLight;

class RenderRegistry : public SceneFacility {
public:
    explicit RenderRegistry(Scene&) {}

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    const std::vector<Renderer*>& Renderers() const { return renderers; }

    void Add(Camera& camera);
    void Remove(Camera& camera);
    const std::vector<Camera*>& Cameras() const { return cameras; }

    void Add(DirectionalLight& light);
    void Remove(DirectionalLight& light);
    /// The first enabled light, or null.
    DirectionalLight* Light() const { return lights.empty() ? nullptr : lights.front(); }

    /// Sorting groups on; while there are none, sorting skips looking for them.
    void AddSortingGroup() { ++sortingGroups; }
    void RemoveSortingGroup() { --sortingGroups; }
    int SortingGroupCount() const { return sortingGroups; }

private:
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<DirectionalLight*> lights;
    std::uint64_t nextSequence = 1;
    int sortingGroups = 0;
};

}  // namespace moo
