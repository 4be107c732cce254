#pragma once
// A hidden frame-rate display: a double tap while the game is paused shows it, a fifth quick tap
// hides it. The number is refreshed every sixth frame.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class UIText;

class UIFPSView : public Component {
public:
    bool IsShown() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Handle<UIText> myText;
    int frameSkip = 0;
};

}  // namespace moo
