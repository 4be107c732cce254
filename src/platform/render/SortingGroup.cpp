/*
 * Finds the nearest active sorting group on an object or above it by walking up its parents, and
 * tells the scene's registry whenever a group is enabled or disabled.
 */
#include "platform/render/SortingGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"

namespace moo {

int SortingGroup::SortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }

SortingGroup* SortingGroup::Of(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent())
        if (SortingGroup* group = o->GetComponent<SortingGroup>(); group != nullptr && group->IsActiveAndEnabled())
            return group;
    return nullptr;
}

void SortingGroup::OnEnable() { GetScene().Facility<RenderRegistry>().AddSortingGroup(); }

void SortingGroup::OnDisable() {
    // The registry may be absent here, and then there is no count to lower.
    if (auto* registry = GetScene().FindFacility<RenderRegistry>()) registry->RemoveSortingGroup();
}

}  // namespace moo
