#pragma once
// One walk over a canvas's subtree, in hierarchy (drawing) order, shared by drawing, hit tests
// and layout: each visited object gets its layout box, its screen mapping, the alpha and
// interactivity of the canvas groups above it and the clip of the masks above it.

#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

#include <functional>

namespace moo {
class SceneObject;
class RectTransform;
}  // namespace moo

namespace moo::detail {

/// Canvas units to screen pixels, one scale and offset per axis (y flips).
struct UIAffine {
    float sx = 1.f;
    float sy = 1.f;
    float tx = 0.f;
    float ty = 0.f;

    Vector2 Apply(Vector2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    UIRect Apply(const UIRect& r) const { return UIRect::FromMinMax(Apply(r.Min()), Apply(r.Max())); }
    /// This mapping after a scale about a point (in canvas units).
    UIAffine ScaledAbout(Vector2 point, Vector2 scale) const {
        return {sx * scale.x, sy * scale.y, sx * (point.x - scale.x * point.x) + tx,
                sy * (point.y - scale.y * point.y) + ty};
    }
};

struct UINode {
    UIRect layout;        // canvas units
    UIAffine toScreen;    // for this object and the layout of its children
    UIRect screen;        // the drawn box
    Vector2 pivotScreen;  // the pivot in screen pixels (rotations turn about it)
    float alpha = 1.f;    // product of the canvas groups at and above
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    UIRect clip;        // screen pixels, valid when clipped
    float angle = 0.f;  // degrees, counter-clockwise, summed down the tree
};

/// Warm: every descendant, hidden ones and nested canvases included, for rasterising ahead.
enum class EWalkPurpose { Draw, HitTest, Warm };

/// Visits the root and its active descendants that carry a RectTransform. The visitor returns
/// false to skip an object's children. Nested canvases are skipped: they walk themselves.
using UIVisitor = std::function<bool(SceneObject&, RectTransform&, const UINode&)>;
void WalkUI(SceneObject& root, const UINode& rootNode, EWalkPurpose purpose, const UIVisitor& visit);

/// An object's node from its parent's: its box, scale, canvas group.
UINode NodeFor(SceneObject& object, RectTransform& rect, const UINode& parent, EWalkPurpose purpose);
/// What an object hands down to its children (its mask's clip added).
UINode ChildBase(SceneObject& object, const UINode& node);
/// The node of any UI object, walking up to its root canvas (or to the top of its UI tree).
UINode NodeOf(SceneObject& object, EWalkPurpose purpose);

}  // namespace moo::detail
