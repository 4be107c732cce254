/*
 * Works out UI boxes from anchors, pivot, anchored position and size delta. Place holds the
 * arithmetic, and PlaceIn feeds it the object's fields plus its local transform position.
 * CanvasRect and ScreenRect ask detail::NodeOf on each call, and no computed box is stored here.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/detail/UITree.h"

namespace moo {

UIRect RectTransform::Place(const UIRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // In a 200x100 parent at the origin, full anchors with a size delta of (-20, -20) give 180x80;
    // a centred pivot lands at (100, 50), so the box starts at (10, 10).
    const Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    // The pivot sits at the same fraction of the anchor box, moved by the anchored position.
    const Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    const Vector2 pivotAt = reference + anchoredPosition;
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

UIRect RectTransform::PlaceIn(const UIRect& parent) const {
    const Vector3 offset = Object().transform.LocalPosition();
    return Place(parent, anchorMin, anchorMax, pivot, anchoredPosition + offset.XY(), sizeDelta);
}

UIRect RectTransform::CanvasRect() const { return detail::NodeOf(Object(), detail::EWalkPurpose::HitTest).layout; }

UIRect RectTransform::ScreenRect() const { return detail::NodeOf(Object(), detail::EWalkPurpose::HitTest).screen; }

void RectTransform::SetSize(Vector2 size) {
    const Vector2 current = Size();
    // Size is the anchor span plus sizeDelta, so adding the difference works for any anchors: a
    // box 180 wide with a delta of -20, set to 150, ends with -50.
    sizeDelta += size - current;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    anchoredPosition = {0.f, 0.f};
    // One delta covers two opposite sides, hence the factor of two. The pivot is left as it is and
    // decides how the margin is shared, evenly when centred.
    sizeDelta = {-2.f * inset, -2.f * inset};
}

void RectTransform::Anchor(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

RectTransform& RectTransform::Ensure(SceneObject& object) {
    // An existing component is returned with its settings untouched.
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

Canvas* RectTransform::GetCanvas() const { return GetComponentInParent<Canvas>(); }

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace moo
