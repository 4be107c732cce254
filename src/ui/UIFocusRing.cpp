/*
 * Each frame asks the event system for the focused control's box and lays the ring around it, or
 * hides the picture when the box has no area.
 */
#include "ui/UIFocusRing.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIImage.h"

namespace moo {

void UIFocusRing::Update() {
    UIImage* picture = image.Get();
    RectTransform* box = ring.Get();
    Canvas* on = canvas.Get();
    if (picture == nullptr || box == nullptr || on == nullptr) return;
    const UIEventSystem* events = GetScene().FindFacility<UIEventSystem>();
    const UIRect focused = events ? events->FocusedBox() : UIRect{};
    picture->SetEnabled(focused.width > 0.f && focused.height > 0.f);
    if (!picture->Enabled()) return;
    const UIRect inCanvas = UIRect::FromMinMax(on->ScreenToCanvas(focused.Min()), on->ScreenToCanvas(focused.Max()));
    box->anchorMin = box->anchorMax = box->pivot = {0.f, 0.f};
    // Moving out by one margin and growing by two keeps the ring centred: at 14, a box at (100,
    // 50) sized 200 by 60 gets (86, 36) and 228 by 88.
    box->anchoredPosition = inCanvas.Min() - Vector2{margin, margin};
    box->SetSize(inCanvas.Size() + Vector2{2.f * margin, 2.f * margin});
}

}  // namespace moo
