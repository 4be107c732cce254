/*
 * Lays children out along one axis, with the `vertical` flag choosing which coordinate is along
 * and which is across. ChildSizes settles the size of each child first; PreferredSize sums those
 * sizes, and Arrange uses them to walk a cursor from child to child.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace moo {

namespace {

// Without a RectTransform the box counts as zero, so the inner size can come out negative.
Vector2 InnerSize(const RectTransform* rect, const UIPadding& padding) {
    const Vector2 own = rect ? rect->Size() : Vector2{};
    return {own.x - padding.left - padding.right, own.y - padding.top - padding.bottom};
}

}  // namespace

std::vector<Vector2> LinearLayoutGroup::ChildSizes(Vector2 inner) const {
    const std::vector<RectTransform*> children = LaidOutChildren();
    const auto count = static_cast<float>(children.size());
    // The gaps come off before dividing: 320 long with 3 children and a spacing of 10 leaves 300,
    // or 100 each. No children would mean dividing by zero, hence the test.
    const float share = count > 0.f ? ((vertical ? inner.y : inner.x) - spacing * (count - 1.f)) / count : 0.f;
    std::vector<Vector2> sizes;
    for (const RectTransform* child : children) {
        Vector2 size = ChildSize(*child);
        if (controlChildWidth) size.x = vertical ? inner.x : share;
        if (controlChildHeight) size.y = vertical ? share : inner.y;
        sizes.push_back(size);
    }
    return sizes;
}

Vector2 LinearLayoutGroup::PreferredSize() const {
    // Children controlled along the axis share the current inner length, so their sum plus gaps
    // gives that length back and the preferred size stays at the present one.
    const std::vector<Vector2> sizes = ChildSizes(InnerSize(GetComponent<RectTransform>(), padding));
    float along = 0.f;
    float across = 0.f;
    for (const Vector2& s : sizes) {
        along += vertical ? s.y : s.x;
        across = std::max(across, vertical ? s.x : s.y);
    }
    // The empty test also keeps the unsigned `size() - 1` from wrapping round.
    if (!sizes.empty()) along += spacing * static_cast<float>(sizes.size() - 1);
    const float padX = padding.left + padding.right;
    const float padY = padding.top + padding.bottom;
    return vertical ? Vector2{across + padX, along + padY} : Vector2{along + padX, across + padY};
}

void LinearLayoutGroup::Arrange() {
    const Vector2 inner = InnerSize(GetComponent<RectTransform>(), padding);
    const std::vector<RectTransform*> children = LaidOutChildren();
    // Sizes pair with children by index, as both come from LaidOutChildren in the same order.
    const std::vector<Vector2> sizes = ChildSizes(inner);
    float total = 0.f;
    for (const Vector2& s : sizes) total += vertical ? s.y : s.x;
    if (!sizes.empty()) total += spacing * static_cast<float>(sizes.size() - 1);
    // Offsets run right and down from the upper-left corner.
    const float free = (vertical ? inner.y : inner.x) - total;
    // When the children are too long, the row starts at the padding and overflows at the far end.
    float cursor =
        std::max(0.f, free) * (vertical ? childAlignment.VerticalFraction() : childAlignment.HorizontalFraction());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = sizes[i];
        Vector2 offset;
        if (vertical) {
            // Not cut off at 0 across the axis: at a fraction of 0.5, a child 260 wide in an inner
            // 200 starts 30 left of the padding and sticks out equally on both sides.
            offset = {padding.left + (inner.x - size.x) * childAlignment.HorizontalFraction(), padding.top + cursor};
            cursor += size.y + spacing;
        } else {
            offset = {padding.left + cursor, padding.top + (inner.y - size.y) * childAlignment.VerticalFraction()};
            cursor += size.x + spacing;
        }
        PlaceChild(*children[i], offset, size);
    }
}

}  // namespace moo
