#pragma once
// Alpha and interactivity for a whole UI subtree: alpha multiplies down, and a group that is not
// interactable (or an ancestor group that is not) turns off every control below it.

#include "platform/core/Component.h"

namespace moo {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    /// False lets presses pass through the subtree to whatever lies below.
    bool blocksRaycasts = true;
};

}  // namespace moo
