#pragma once
// A hidden frame-rate display: a double tap while the game is paused shows it, a fifth quick tap
// hides it. The number is refreshed every sixth frame. The developer tools that open with it follow
// its change.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace moo {

class UIText;

class UIFPSView : public Component {
public:
    bool IsShown() const;
    /// Raised with the new state when the display is shown or hidden.
    Event<bool> OnShownChange;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetShown(UIText& text, bool shown);

    Handle<UIText> myText;
    int frameSkip = 0;
};

}  // namespace moo
