#include "ui/UIReference.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace moo {
namespace {

Vector2 PivotPoint(const UIRect& box, Vector2 pivot) {
    return {box.x + pivot.x * box.width, box.y + pivot.y * box.height};
}

}  // namespace

void UIReference::OnEnable() {
    if (!reference) return;
    if (delay != 0.f)
        StartCoroutine(CoResizeWhenShown());
    else
        ResizeUI();
}

Routine UIReference::CoResizeWhenShown() {
    co_await WaitRealtime{delay};
    // The reference lays out like the rest of the screen only once it is shown.
    co_await WaitUntil{[this] {
        const RectTransform* target = reference.Get();
        return target == nullptr || target->Object().ActiveInHierarchy();
    }};
    ResizeUI();
}

void UIReference::ResizeUI() {
    const RectTransform* target = reference.Get();
    if (target == nullptr) return;
    if (!myTransform) myTransform = GetComponent<RectTransform>();
    RectTransform* mine = myTransform.Get();
    const RectTransform* parent = mine ? mine->ParentRect() : nullptr;
    if (parent == nullptr) return;
    mine->pivot = target->pivot;
    // The reference's pivot where it is drawn, its parents' scales and offsets included, brought
    // into this box's parent's layout.
    const UIRect drawn = target->ScreenRect();
    const Vector2 onScreen{drawn.x + target->pivot.x * drawn.width, drawn.y + (1.f - target->pivot.y) * drawn.height};
    const UIRect parentLayout = parent->CanvasRect();
    const UIRect parentDrawn = parent->ScreenRect();
    Vector2 there = PivotPoint(target->CanvasRect(), target->pivot);
    if (parentDrawn.width > 0.f && parentDrawn.height > 0.f) {
        there = {parentLayout.x + (onScreen.x - parentDrawn.x) * parentLayout.width / parentDrawn.width,
                 parentLayout.y + (parentDrawn.YMax() - onScreen.y) * parentLayout.height / parentDrawn.height};
    }
    // Where this pivot falls with no anchored position; the anchored position makes up the rest.
    const Vector2 here = PivotPoint(mine->PlaceIn(parentLayout), mine->pivot) - mine->anchoredPosition;
    mine->anchoredPosition = there - here;
}

}  // namespace moo
