#pragma once
// The base of the layout boxes: each frame, before drawing, a group places its active children
// (the ones with a RectTransform) inside its box, less its padding, aligned as set. A placed
// child is anchored at the group's upper-left corner; its own transform offset still applies.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIAlignment.h"

#include <vector>

namespace moo {

class RectTransform;

class LayoutGroup : public Component {
public:
    UIPadding padding;
    UIAlignment childAlignment;

    /// The size the children need, padding included (what a ContentSizeFitter applies).
    virtual Vector2 PreferredSize() const = 0;
    /// Places the children now (the canvas calls it every frame before drawing).
    virtual void Arrange() = 0;

protected:
    /// Active children carrying a RectTransform, in hierarchy order.
    std::vector<RectTransform*> LaidOutChildren() const;
    /// A child's size as its anchors and size delta give it inside this group's box.
    Vector2 ChildSize(const RectTransform& child) const;
    /// Anchors a child at the group's upper-left corner with its box's upper-left at `offset`
    /// (x right, y down from that corner).
    static void PlaceChild(RectTransform& child, Vector2 offset, Vector2 size);
};

}  // namespace moo
