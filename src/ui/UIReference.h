#pragma once
// Keeps a UI box at the pivot and position of another box that is not its parent, e.g. a note drawn
// over a control from another layer, which must move with the control when the layout changes.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class RectTransform;

class UIReference : public Component {
public:
    Handle<RectTransform> reference;
    /// Seconds of real time after an activation before following; 0 follows at once.
    float delay = 0.5f;

    /// Takes the reference's pivot, then puts this box's pivot where the reference's is drawn.
    void ResizeUI();

protected:
    void OnEnable() override;

private:
    Routine CoResizeWhenShown();

    Handle<RectTransform> myTransform;
};

}  // namespace moo
