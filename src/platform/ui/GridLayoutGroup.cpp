/*
 * Derives a column count from the constraint, the child count or the box width, and takes the rest
 * from it: the rows, the size of the block of cells and each child's slot. Arrange measures the
 * block through PreferredSize, aligns it as one piece and then walks the children row by row, so a
 * short last row stays at the left of the block.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace moo {

int GridLayoutGroup::Columns() const {
    const int count = ChildCount();
    switch (constraint) {
        case EConstraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case EConstraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounds up, so 7 children in 3 rows get 3 columns. Since cells fill row by row, the
            // constraint is an upper limit: 4 children in 3 rows get 2 columns and so only 2 rows.
            return std::max(1, (count + rows - 1) / rows);
        }
        case EConstraint::Flexible:
            break;
    }
    const RectTransform* rect = GetComponent<RectTransform>();
    const float inner = (rect ? rect->Size().x : 0.f) - padding.left - padding.right;
    // The last cell has no gap after it, so one gap is added before dividing: 430 wide with cells
    // of 100 and gaps of 10 gives 440 / 110 = 4. The 1e-3 keeps the divisor above zero.
    const int fit = static_cast<int>(std::floor((inner + spacing.x) / std::max(cellSize.x + spacing.x, 1e-3f)));
    return std::clamp(fit, 1, std::max(1, count));
}

int GridLayoutGroup::Rows() const {
    const int count = ChildCount();
    const int columns = Columns();
    return count == 0 ? 0 : (count + columns - 1) / columns;
}

Vector2 GridLayoutGroup::PreferredSize() const {
    // Columns without a child don't count: a fixed 5 with 3 children measures 3 wide.
    const int columns = ChildCount() == 0 ? 0 : std::min(Columns(), ChildCount());
    const int rows = Rows();
    auto span = [](int n, float cell, float gap) {
        return n == 0 ? 0.f : static_cast<float>(n) * cell + static_cast<float>(n - 1) * gap;
    };
    return {span(columns, cellSize.x, spacing.x) + padding.left + padding.right,
            span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
    const std::vector<RectTransform*> children = LaidOutChildren();
    if (children.empty()) return;
    const RectTransform* rect = GetComponent<RectTransform>();
    const Vector2 own = rect ? rect->Size() : Vector2{};
    const Vector2 block = PreferredSize() - Vector2{padding.left + padding.right, padding.top + padding.bottom};
    const Vector2 inner{own.x - padding.left - padding.right, own.y - padding.top - padding.bottom};
    // Spare room is cut off at 0, so a block larger than the box starts at the padding and
    // overflows right and down under every alignment.
    const Vector2 start{padding.left + std::max(0.f, inner.x - block.x) * childAlignment.HorizontalFraction(),
                        padding.top + std::max(0.f, inner.y - block.y) * childAlignment.VerticalFraction()};
    const int columns = Columns();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const Vector2 offset{start.x + static_cast<float>(column) * (cellSize.x + spacing.x),
                             start.y + static_cast<float>(row) * (cellSize.y + spacing.y)};
        PlaceChild(*children[i], offset, cellSize);
    }
}

}  // namespace moo
