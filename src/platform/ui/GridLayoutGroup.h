#pragma once
// Children in cells of one size, filling rows from the upper-left; the block of cells is
// aligned inside the box.

#include "platform/ui/LayoutGroup.h"

namespace moo {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class EConstraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing;
    EConstraint constraint = EConstraint::Flexible;
    int constraintCount = 2;

    /// Columns and rows for the current children and box.
    int Columns() const;
    int Rows() const;

    Vector2 PreferredSize() const override;
    void Arrange() override;

private:
    int ChildCount() const { return static_cast<int>(LaidOutChildren().size()); }
};

}  // namespace moo
