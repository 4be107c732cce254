/*
 * Gives the graphic's object a RectTransform on waking and combines its colour, state tint and the
 * node's alpha for drawing.
 */
#include "platform/ui/UIGraphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/UITree.h"

namespace moo {

Color UIGraphic::DrawnColor(const detail::UINode& node) const {
    Color c = color * stateTint;
    c.a *= node.alpha;
    return c;
}

void UIGraphic::Awake() { RectTransform::Ensure(Object()); }

RectTransform* UIGraphic::Rect() const { return GetComponent<RectTransform>(); }

}  // namespace moo
