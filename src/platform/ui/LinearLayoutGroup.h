#pragma once
// Children in one row or one column, in hierarchy order, with spacing between them.
// VerticalLayoutGroup and HorizontalLayoutGroup fix the axis.

#include "platform/ui/LayoutGroup.h"

namespace moo {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    /// Children take the inner width: all of it across the axis, an equal share along it.
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    Vector2 PreferredSize() const override;
    void Arrange() override;

protected:
    explicit LinearLayoutGroup(bool isVertical) : vertical(isVertical) {}

private:
    std::vector<Vector2> ChildSizes(Vector2 inner) const;

    bool vertical;
};

}  // namespace moo
