#pragma once
// The control that offers a reward for watching a video: a watched video raises onCompletion and
// leaves the control spent until the level is reset; one closed early raises onFail and the
// control may be pressed again.

#include "core/ResetComponent.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace moo {

class UIButton;

class UIAdsButton : public ResetComponent {
public:
    /// The control; the button on the same object when left empty.
    Handle<UIButton> button;
    Action onCompletion;
    Action onFail;

    /// Bound to the button's click in the scene.
    void TryRewardVideo();
    void Reset() override;

protected:
    void Awake() override;

private:
    void VideoClosed(bool watched);
};

}  // namespace moo
