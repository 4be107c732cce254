/*
 * Gives layout groups their shared steps: collecting the children to place, measuring one against
 * the group's box and pinning it to the corner.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace moo {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    const SceneObject& self = Object();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject* child = self.Child(i);
        if (!child->IsAlive() || !child->ActiveSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
    }
    return out;
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child) const {
    const auto* rect = GetComponent<RectTransform>();
    const Vector2 own = rect ? rect->Size() : Vector2{};
    return child.PlaceIn({0.f, 0.f, own.x, own.y}).Size();
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 offset, Vector2 size) {
    child.anchorMin = child.anchorMax = {0.f, 1.f};
    child.sizeDelta = size;
    // Anchored y points up, so the downward distance to the pivot is negated: offset (10, 20),
    // size 100x50 and a centred pivot give (60, -45).
    child.anchoredPosition = {offset.x + child.pivot.x * size.x, -(offset.y + (1.f - child.pivot.y) * size.y)};
}

}  // namespace moo
