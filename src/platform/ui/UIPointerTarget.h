#pragma once
// The base of UI components that take presses from the UIEventSystem: controls (button, toggle,
// slider) and scrolling lists. The event system finds the first target at or above the graphic
// that was hit: a press target gets down, up and click; a drag target gets the drag.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace moo {

struct PointerEventData {
    Vector2 position;         // screen pixels, y down
    Vector2 pressPosition;    // where the press began
    Vector2 delta;            // moved since the previous event
    float scaleFactor = 1.f;  // screen pixels per canvas unit where the press began

    /// The delta in canvas units (y up).
    Vector2 CanvasDelta() const { return {delta.x / scaleFactor, -delta.y / scaleFactor}; }
};

class UIPointerTarget : public Component {
public:
    /// On, its own interactable state allows it, and no canvas group above forbids it.
    bool AcceptsPointer() const;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesClick() const { return false; }
    virtual bool HandlesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Press and release on this same target.
    virtual void OnPointerClick(const PointerEventData&) {}
    /// The press turned into a drag of a list above this target: no click will follow.
    virtual void OnPointerCancel() {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    /// Whether every canvas group at and above the object lets its controls work.
    static bool GroupsAllowInteraction(const SceneObject& object);

protected:
    virtual bool OwnInteractable() const { return true; }
};

}  // namespace moo
