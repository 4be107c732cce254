/*
 * Keeps pointers to renderers, cameras and lights without owning them; a renderer stores its own
 * slot, so it is removed without a search, while cameras and lights are looked up.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace moo {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
// Closes the gap in order, because Light() takes the front: when the first light goes, the next
// oldest takes over.
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void RenderRegistry::Add(Renderer& renderer) {
    if (renderer.registryIndex >= 0) return;
    renderer.registryIndex = static_cast<int>(renderers.size());
    // A renderer removed and added again gets a new, higher number.
    renderer.sequence = nextSequence++;
    renderers.push_back(&renderer);
}

void RenderRegistry::Remove(Renderer& renderer) {
    const int index = renderer.registryIndex;
    // The slot must hold this very renderer, or nothing is removed.
    if (index < 0 || index >= static_cast<int>(renderers.size()) ||
        renderers[static_cast<std::size_t>(index)] != &renderer)
        return;
    // Swap-remove: drawing sorts every frame, so list order does not matter.
    Renderer* last = renderers.back();
    renderers[static_cast<std::size_t>(index)] = last;
    // Removing A from A, B, C puts C in slot 0 with index 0. If the renderer is itself the last,
    // this rewrites its own index, so the -1 must come afterwards.
    last->registryIndex = index;
    renderers.pop_back();
    renderer.registryIndex = -1;
}

void RenderRegistry::Add(Camera& camera) { AddOnce(cameras, camera); }
void RenderRegistry::Remove(Camera& camera) { RemoveKeepingOrder(cameras, camera); }
void RenderRegistry::Add(DirectionalLight& light) { AddOnce(lights, light); }
void RenderRegistry::Remove(DirectionalLight& light) { RemoveKeepingOrder(lights, light); }

}  // namespace moo
