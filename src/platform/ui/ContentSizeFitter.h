#pragma once
// Resizes its own box to what the layout group on the same object needs (a scrolling list's
// content growing with its rows). Runs before the groups place their children.

#include "platform/core/Component.h"

namespace moo {

class ContentSizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = true;

    /// Applies the group's preferred size now (the canvas does it every frame).
    void Fit();
};

}  // namespace moo
