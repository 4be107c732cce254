/*
 * Gathers effects under one static container and tints each at random: Awake creates the container
 * if none is alive, Start moves the object into it and colours its skeleton.
 */
#include "presentation/SkeletonChangeColor.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SkeletonEffect.h"
#include "platform/render/SortingGroup.h"

namespace moo {

Handle<SceneObject> SkeletonChangeColor::sortingGroup;

void SkeletonChangeColor::Awake() {
    if (sortingGroup) return;
    SceneObject* container = GetScene().CreateObject(ContainerName);
    container->AddComponent<SortingGroup>([](SortingGroup& g) { g.sortingLayerName = "Effects"; });
    sortingGroup = container;
}

void SkeletonChangeColor::Start() {
    if (SceneObject* container = sortingGroup.Get()) Object().SetParent(container);
    // Without colours the effect keeps its own tint, and the random range below is never empty.
    if (colorPool.empty()) return;
    const Color tint = colorPool[static_cast<std::size_t>(Random::IntExclusive(0, static_cast<int>(colorPool.size())))];
    if (auto* skeleton = GetComponentInChildren<SkeletonEffect>(true)) skeleton->SetColor(tint);
}

}  // namespace moo
