/*
 * Turns pointer input and focus moves into events on UI controls. Both paths rest on the same hit
 * test: canvases from the top down, the last matching graphic in a canvas, then a climb through
 * its parents to a component that takes the event. Process feeds Press, Move and Release, which
 * share the press and drag targets, positions and scale set when the press began. Focus moves list
 * the controls that this hit test can reach at their centres, so a covered control drops out
 * without any separate bookkeeping.
 */
#include "platform/ui/UIEventSystem.h"

#include "platform/input/Input.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIPointerTarget.h"
#include "platform/ui/UIScrollList.h"
#include "platform/ui/UISelectable.h"
#include "platform/ui/detail/UITree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace moo {

namespace {

// The greater-than comparison of tuples puts the highest layer first, then the highest order, then
// the latest registration. A canvas on layer 1 with order 0 thus comes before one on layer 0 with
// order 50. Inactive or disabled canvases are left out, and without a registry the list is empty.
std::vector<Canvas*> CanvasesTopFirst(Scene& scene) {
    std::vector<Canvas*> canvases;
    if (const auto* registry = scene.FindFacility<RenderRegistry>())
        for (Renderer* r : registry->Renderers())
            if (auto* canvas = dynamic_cast<Canvas*>(r); canvas && canvas->IsActiveAndEnabled())
                canvases.push_back(canvas);
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return std::make_tuple(a->SortingLayerIndex(), a->sortingOrder, a->RegistrationSequence()) >
               std::make_tuple(b->SortingLayerIndex(), b->sortingOrder, b->RegistrationSequence());
    });
    return canvases;
}

// Starts at the graphic's own object and climbs to the root, so the nearest handler wins. Disabled
// components are passed over, but one that merely refuses the pointer is still returned; callers
// check AcceptsPointer themselves, which lets such a control absorb the press.
template <class Pick>
UIPointerTarget* HandlerAbove(UIGraphic& graphic, Pick pick) {
    for (SceneObject* o = &graphic.Object(); o != nullptr; o = o->Parent())
        for (UIPointerTarget* t : o->GetComponents<UIPointerTarget>())
            if (t->Enabled() && pick(*t)) return t;
    return nullptr;
}

/// Walks a canvas's objects as a press sees them; visit returns false to skip an object's children.
void WalkForHits(Canvas& canvas, const detail::UIVisitor& visit) {
    // A canvas that is not a root has no starting node of its own here, so its node is worked out
    // from its object.
    const detail::UINode root =
        canvas.IsRootCanvas() ? canvas.RootNode() : detail::NodeOf(canvas.Object(), detail::EWalkPurpose::HitTest);
    detail::WalkUI(canvas.Object(), root, detail::EWalkPurpose::HitTest, visit);
}

}  // namespace

UIPointerTarget* UIEventSystem::PressHandlerAbove(UIGraphic& graphic) {
    return HandlerAbove(graphic, [](const UIPointerTarget& t) { return t.HandlesPress(); });
}

UIPointerTarget* UIEventSystem::DragHandlerAbove(UIGraphic& graphic) {
    return HandlerAbove(graphic, [](const UIPointerTarget& t) { return t.HandlesDrag(); });
}

UIEventSystem::Hit UIEventSystem::Raycast(Vector2 screen) const {
    for (Canvas* canvas : CanvasesTopFirst(*scene)) {
        UIGraphic* top = nullptr;
        WalkForHits(*canvas, [&](SceneObject& object, RectTransform&, const detail::UINode& node) {
            // Returning false drops the whole branch. The clip and box tests below return true
            // instead, because children may lie outside their parent's box and must still be
            // tested.
            if (!node.blocksRaycasts) return false;
            if (node.clipped && !node.clip.Contains(screen)) return true;
            if (!node.screen.Contains(screen)) return true;
            // Later graphics are drawn over earlier ones: the last hit wins.
            for (UIGraphic* g : object.GetComponents<UIGraphic>())
                if (g->Enabled() && g->raycastTarget) top = g;
            return true;
        });
        // The first canvas with a hit ends the search, so lower canvases never see that point.
        if (top != nullptr) return {top, canvas};
    }
    return {};
}

void UIEventSystem::Process() {
    const Vector2 position = Input::PointerPosition();
    const bool pressed = Input::PressedThisFrame();
    const bool released = Input::ReleasedThisFrame();
    if (pressed && released) {
        // A tap within one frame, or a release and a new press: order them by the state now.
        if (pressActive && Input::PointerDown()) {
            Release(position);
            Press(position);
        } else {
            if (!pressActive) Press(position);
            Release(position);
        }
    } else if (pressed) {
        // A press that arrives while another is still active ends the old one first, so its target
        // gets its closing events before the targets are replaced.
        if (pressActive) Release(position);
        Press(position);
    } else if (released) {
        // The last stretch of movement is applied before the release, so a drag can still pass the
        // threshold, or receive its final delta, in the frame it ends.
        Move(position);
        Release(position);
    } else if (pressActive) {
        Move(position);
    }
    // Kept on frames without a press too, since IsPointerOverUI tests this point.
    lastPointer = position;
}

std::vector<UIEventSystem::Reachable> UIEventSystem::ReachableControls() const {
    std::vector<Reachable> found;
    for (Canvas* canvas : CanvasesTopFirst(*scene)) {
        WalkForHits(*canvas, [&](SceneObject& object, RectTransform&, const detail::UINode& node) {
            if (!node.blocksRaycasts || !node.interactable) return false;
            for (UISelectable* s : object.GetComponents<UISelectable>())
                if (s->Enabled() && s->HandlesClick() && s->IsInteractable()) found.push_back({s, node.screen});
            return true;
        });
    }
    // The walk only gathers candidates; this pass casts at each one's centre and drops those that
    // are covered, refuse the pointer or have an empty box.
    std::erase_if(found, [this](const Reachable& r) { return !Reaches(*r.control, r.box); });
    // A page's reading order: rows of controls whose middles lie close, each row left to right.
    std::sort(found.begin(), found.end(), [](const Reachable& a, const Reachable& b) {
        const float rowGap = std::min(a.box.height, b.box.height) * 0.5f;
        if (std::abs(a.box.Center().y - b.box.Center().y) > rowGap) return a.box.Center().y < b.box.Center().y;
        return a.box.Center().x < b.box.Center().x;
    });
    return found;
}

bool UIEventSystem::Reaches(UISelectable& control, const UIRect& box) const {
    if (!control.AcceptsPointer() || box.width <= 0.f || box.height <= 0.f) return false;
    const Hit hit = Raycast(box.Center());
    return hit && PressHandlerAbove(*hit.graphic) == &control;
}

void UIEventSystem::MoveFocus(EFocusMove move) {
    const std::vector<Reachable> controls = ReachableControls();
    if (controls.empty()) {
        focused.Reset();
        ScrollList(move);
        return;
    }
    const auto current = std::find_if(controls.begin(), controls.end(),
                                      [this](const Reachable& r) { return focused.Get() == r.control; });
    // A focus that is unset or no longer reachable restarts at the first control, whichever move
    // was asked for.
    if (current == controls.end()) {
        focused = controls.front().control;
        return;
    }
    const auto index = static_cast<std::size_t>(current - controls.begin());
    if (move == EFocusMove::Next || move == EFocusMove::Previous) {
        const std::size_t n = controls.size();
        // Both directions wrap around. Adding n before subtracting keeps the unsigned index from
        // going below zero: with 3 controls, Previous from 0 gives (0 + 3 - 1) % 3 = 2.
        focused = controls[move == EFocusMove::Next ? (index + 1) % n : (index + n - 1) % n].control;
        return;
    }
    // The nearest control that way, a control off to the side counting as farther.
    const Vector2 from = current->box.Center();
    // Screen y grows downwards, so Up is negative.
    const Vector2 way = move == EFocusMove::Up     ? Vector2{0.f, -1.f}
                        : move == EFocusMove::Down ? Vector2{0.f, 1.f}
                        : move == EFocusMove::Left ? Vector2{-1.f, 0.f}
                                                   : Vector2{1.f, 0.f};
    float best = std::numeric_limits<float>::infinity();
    for (const Reachable& r : controls) {
        const Vector2 d = r.box.Center() - from;
        const float along = d.x * way.x + d.y * way.y;
        // Leaves out the current control, whose distance is 0, along with everything behind it or
        // less than about a pixel ahead.
        if (along <= 1.f) continue;
        // The cross product with the unit direction gives the sideways distance, which counts
        // double. Moving right, a control at offset (100, 30) costs 100 + 2 * 30 = 160 and loses
        // to one at (140, 0), which costs 140.
        const float aside = std::abs(d.x * way.y - d.y * way.x);
        const float cost = along + 2.f * aside;
        if (cost < best) {
            best = cost;
            focused = r.control;
        }
    }
    // Rows with nothing to press are still there to be read: their list scrolls to them.
    if (best == std::numeric_limits<float>::infinity()) ScrollList(move);
}

UIScrollList* UIEventSystem::ReachableList() const {
    for (Canvas* canvas : CanvasesTopFirst(*scene)) {
        UIScrollList* found = nullptr;
        WalkForHits(*canvas, [&](SceneObject& object, RectTransform&, const detail::UINode& node) {
            // Once a list is found the remaining branches are skipped, so within a canvas the
            // first match in walk order is taken.
            if (found != nullptr || !node.blocksRaycasts) return false;
            auto* list = object.GetComponent<UIScrollList>();
            if (list == nullptr || !list->vertical || !list->Enabled() || !list->AcceptsPointer()) return true;
            const Hit hit = Raycast(node.screen.Center());
            // A list counts only if a drag begun at its centre would go to it, which rules out
            // covered lists and those whose centre belongs to another drag handler.
            if (hit && DragHandlerAbove(*hit.graphic) == list) found = list;
            return true;
        });
        if (found != nullptr) return found;
    }
    return nullptr;
}

void UIEventSystem::ScrollList(EFocusMove move) {
    if (move != EFocusMove::Up && move != EFocusMove::Down) return;
    if (UIScrollList* list = ReachableList()) list->ScrollBy({0.f, move == EFocusMove::Down ? 0.5f : -0.5f});
}

// Checked afresh on each call. The stored handle is left alone when the control is covered or off,
// so the focus shows again once a click can reach it.
UISelectable* UIEventSystem::Focused() const {
    UISelectable* control = focused.Get();
    if (control == nullptr || !control->IsActiveAndEnabled() || !control->IsInteractable()) return nullptr;
    const UIRect box = detail::NodeOf(control->Object(), detail::EWalkPurpose::HitTest).screen;
    return Reaches(*control, box) ? control : nullptr;
}

UIRect UIEventSystem::FocusedBox() const {
    UISelectable* control = Focused();
    return control ? detail::NodeOf(control->Object(), detail::EWalkPurpose::HitTest).screen : UIRect{};
}

bool UIEventSystem::SubmitFocused() {
    UISelectable* control = Focused();
    if (control == nullptr) return false;
    const Vector2 centre = FocusedBox().Center();
    // Press point and position are the same and the delta is zero. The events go straight to the
    // control, so the pointer's own press state is untouched.
    const PointerEventData data{centre, centre, {}, 1.f};
    control->OnPointerDown(data);
    control->OnPointerUp(data);
    control->OnPointerClick(data);
    return true;
}

bool UIEventSystem::Cancel() {
    for (const Reachable& r : ReachableControls()) {
        if (!r.control->cancels) continue;
        // Dropped before the events go out, so a focus set by a click handler is kept.
        focused.Reset();
        const PointerEventData data{r.box.Center(), r.box.Center(), {}, 1.f};
        r.control->OnPointerDown(data);
        r.control->OnPointerUp(data);
        r.control->OnPointerClick(data);
        return true;
    }
    return false;
}

void UIEventSystem::Press(Vector2 position) {
    focused.Reset();  // the pointer leads again
    const Hit hit = Raycast(position);
    pressActive = true;
    pressOverUI = static_cast<bool>(hit);
    dragging = false;
    pressPosition = lastPosition = position;
    pressTarget.Reset();
    dragTarget.Reset();
    // The press stays active even over empty space; with both targets empty, later moves and the
    // release deliver nothing.
    if (!hit) return;
    pressScale = hit.canvas->ScaleFactor();
    // The two handlers are looked up separately: for a button inside a list, the press goes to the
    // button while the list waits for a drag.
    UIPointerTarget* press = PressHandlerAbove(*hit.graphic);
    UIPointerTarget* drag = DragHandlerAbove(*hit.graphic);
    // A control that is off still catches the press: nothing below it reacts.
    if (press && press->AcceptsPointer()) pressTarget = press;
    if (drag && drag->AcceptsPointer()) dragTarget = drag;
    const PointerEventData data{position, pressPosition, {}, pressScale};
    if (pressTarget) pressTarget->OnPointerDown(data);
    // A control that is its own drag handler (a slider) drags at once, without a threshold.
    if (dragTarget && press == drag) {
        dragging = true;
        dragTarget->OnBeginDrag(data);
    }
}

void UIEventSystem::Move(Vector2 position) {
    if (!pressActive) return;
    const PointerEventData data{position, pressPosition, position - lastPosition, pressScale};
    lastPosition = position;
    // Screen distance is divided by the canvas scale to compare in canvas units. At scale 2 and
    // the default threshold of 24, 48 pixels is still a press and 50 starts a drag.
    if (!dragging && dragTarget && Vector2::Distance(position, pressPosition) / pressScale > dragThreshold) {
        dragging = true;
        // The list takes over: the control the press began on gets no click.
        if (pressTarget && !pressTarget.Same(dragTarget)) {
            pressTarget->OnPointerCancel();
            pressTarget.Reset();
        }
        dragTarget->OnBeginDrag(data);
        // The first drag event carries the whole way from the press point, so the distance used up
        // by the threshold is not lost.
        dragTarget->OnDrag(PointerEventData{position, pressPosition, position - pressPosition, pressScale});
        return;
    }
    if (dragging && dragTarget && data.delta != Vector2{}) dragTarget->OnDrag(data);
}

void UIEventSystem::Release(Vector2 position) {
    if (!pressActive) return;
    // Cleared before any handler runs. The order is then end of drag, pointer up and click.
    pressActive = false;
    const PointerEventData data{position, pressPosition, {}, pressScale};
    if (dragging && dragTarget) dragTarget->OnEndDrag(data);
    dragging = false;
    if (UIPointerTarget* target = pressTarget.Get()) {
        target->OnPointerUp(data);
        // Casts again at the release point: sliding off a control before letting go gives it the
        // pointer up but no click.
        const Hit hit = Raycast(position);
        if (target->HandlesClick() && hit && PressHandlerAbove(*hit.graphic) == target && target->AcceptsPointer())
            target->OnPointerClick(data);
    }
    pressTarget.Reset();
    dragTarget.Reset();
}

}  // namespace moo
