#pragma once
// The ring around the control the keyboard or controller focus is on, in the art's gold and ink; it
// shows only while a control has the focus. It sits on a canvas above every screen and follows the
// control's box a little outside it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class Canvas;
class RectTransform;
class UIImage;

class UIFocusRing : public Component {
public:
    // Scene configuration.
    Handle<Canvas> canvas;
    Handle<RectTransform> ring;
    Handle<UIImage> image;
    /// How far the ring reaches outside the control, in canvas units.
    float margin = 14.f;

protected:
    void Update() override;
};

}  // namespace moo
