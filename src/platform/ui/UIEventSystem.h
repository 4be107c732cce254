#pragma once
// Routes the pointer to the UI, per scene. The app loop calls Process() once per frame right
// after Input::BeginFrame(): a press is tested against the canvases, topmost first (sorting
// layer, then order), and inside a canvas against its graphics, last drawn first; canvas groups
// that do not block raycasts let it through. The press, drag, release and click then go to the
// controls above the graphic that was hit. Input itself still reports every press and release:
// gameplay asks PressStartedOverUI() to ignore presses that landed on the UI.
// Without a pointer, a focus moves among the controls a click at their centre would reach (so a
// screen over another leaves only its own): Tab order reads the screen as a page, left to right and
// top to bottom, and the arrows go to the nearest control that way. Up or Down with no control
// that way scroll the screen's list half a view instead. A press of the pointer drops it.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIRect.h"

#include <vector>

namespace moo {

class Canvas;
class UIGraphic;
class UIPointerTarget;
class UIScrollList;
class UISelectable;

enum class EFocusMove { Next, Previous, Up, Down, Left, Right };

class UIEventSystem : public SceneFacility {
public:
    explicit UIEventSystem(Scene& owner) : scene(&owner) {}

    /// How far (canvas units) a press moves before it becomes a drag of a list.
    float dragThreshold = 24.f;

    void Process();

    /// Where the pointer was at the last Process, a UI graphic catches presses. Asked, not kept:
    /// a hit test every frame would walk every renderer of a busy scene for nothing.
    bool IsPointerOverUI() const { return static_cast<bool>(Raycast(lastPointer)); }
    /// The current (or last) press began over the UI.
    bool PressStartedOverUI() const { return pressOverUI; }
    /// The control the current press went to (null when none or it is gone).
    UIPointerTarget* PressedTarget() const { return pressTarget.Get(); }

    struct Hit {
        UIGraphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        explicit operator bool() const { return graphic != nullptr; }
    };
    /// The topmost graphic that catches presses at a screen point.
    Hit Raycast(Vector2 screen) const;

    /// Moves the focus; the first move focuses the first control in reading order. Up or Down with
    /// no control that way scroll the topmost list a click at its centre would drag.
    void MoveFocus(EFocusMove move);
    /// Presses and releases the focused control at its centre, as a click does; false when none.
    bool SubmitFocused();
    /// Clicks the reachable control that is its screen's way back (UISelectable::cancels); false when none.
    bool Cancel();
    /// The focused control while a click would still reach it, else null.
    UISelectable* Focused() const;
    /// Its box in screen pixels (empty when nothing is focused).
    UIRect FocusedBox() const;
    void ClearFocus() { focused.Reset(); }

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    static UIPointerTarget* PressHandlerAbove(UIGraphic& graphic);
    static UIPointerTarget* DragHandlerAbove(UIGraphic& graphic);
    struct Reachable {
        UISelectable* control;
        UIRect box;
    };
    /// The controls a click at their centre reaches, in reading order.
    std::vector<Reachable> ReachableControls() const;
    bool Reaches(UISelectable& control, const UIRect& box) const;
    /// The topmost up-and-down list a drag at its centre would move, else null.
    UIScrollList* ReachableList() const;
    /// Scrolls that list half a view up or down.
    void ScrollList(EFocusMove move);

    Scene* scene;
    Vector2 lastPointer;
    bool pressOverUI = false;
    bool pressActive = false;
    bool dragging = false;
    Handle<UIPointerTarget> pressTarget;
    Handle<UIPointerTarget> dragTarget;
    Handle<UISelectable> focused;
    Vector2 pressPosition;
    Vector2 lastPosition;
    float pressScale = 1.f;
};

}  // namespace moo
