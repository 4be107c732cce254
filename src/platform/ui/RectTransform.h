#pragma once
// The box of a UI object, placed in its parent's box by anchors, a pivot, an anchored position
// and a size delta. Every UI object carries one; the canvas at the top gives the outermost box.
//
// Anchors and pivot are fractions of the parent's box (0,0 lower-left, 1,1 upper-right). The
// object's transform adds to it: its local position (x, y) moves the box in canvas units, so
// position tweens move UI too, and its local scale scales the box and its subtree about the pivot.
// A z rotation turns what the object draws about its pivot; hit tests use the unturned box.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

namespace moo {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchor reference point, in canvas units.
    Vector2 anchoredPosition;
    /// The box's size minus the span of its anchors, in canvas units.
    Vector2 sizeDelta{100.f, 100.f};

    /// The box placed in a parent box: the layout rule, on its own for tests and layout groups.
    static UIRect Place(const UIRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta);
    UIRect PlaceIn(const UIRect& parent) const;

    /// The layout box in canvas units, scales not applied.
    UIRect CanvasRect() const;
    /// The box as drawn, in screen pixels (y down), with the scales of this object and its parents.
    UIRect ScreenRect() const;
    /// The layout box's size in canvas units.
    Vector2 Size() const { return CanvasRect().Size(); }
    /// Changes sizeDelta so that the box gets this size with the current anchors.
    void SetSize(Vector2 size);
    /// Fills the parent's box, with an inset on every side.
    void Stretch(float inset = 0.f);
    /// Fixed size at an anchor point of the parent (anchors and pivot both there).
    void Anchor(Vector2 anchorAndPivot, Vector2 position, Vector2 size);

    /// The object's RectTransform, added (centred, 100x100) when it has none.
    static RectTransform& Ensure(SceneObject& object);

    /// The nearest canvas at or above this object, or nullptr.
    Canvas* GetCanvas() const;
    /// The RectTransform of the parent object, or nullptr at the top of a UI tree.
    RectTransform* ParentRect() const;

    /// Drawing-only scale set by a selectable's pressed look; hit tests ignore it.
    float FeedbackScale() const { return feedbackScale; }
    void SetFeedbackScale(float scale) { feedbackScale = scale; }

private:
    float feedbackScale = 1.f;
};

}  // namespace moo
