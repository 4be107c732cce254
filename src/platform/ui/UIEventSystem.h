#pragma once
// Routes the pointer to the UI, per scene. The app loop calls Process() once per frame right
// after Input::BeginFrame(): a press is tested against the canvases, topmost first (sorting
// layer, then order), and inside a canvas against its graphics, last drawn first; canvas groups
// that do not block raycasts let it through. The press, drag, release and click then go to the
// controls above the graphic that was hit. Input itself still reports every press and release:
// gameplay asks PressStartedOverUI() to ignore presses that landed on the UI.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace moo {

class Canvas;
class UIGraphic;
class UIPointerTarget;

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

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    static UIPointerTarget* PressHandlerAbove(UIGraphic& graphic);
    static UIPointerTarget* DragHandlerAbove(UIGraphic& graphic);

    Scene* scene;
    Vector2 lastPointer;
    bool pressOverUI = false;
    bool pressActive = false;
    bool dragging = false;
    Handle<UIPointerTarget> pressTarget;
    Handle<UIPointerTarget> dragTarget;
    Vector2 pressPosition;
    Vector2 lastPosition;
    float pressScale = 1.f;
};

}  // namespace moo
