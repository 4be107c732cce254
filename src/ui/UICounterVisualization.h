#pragma once
// A counter that steps out of the way while its phases run (during play) and is shown otherwise.
// Its element is the panel below it, so that hiding the element leaves this component running.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"

namespace moo {

class UIPanel;

class UICounterVisualization : public GameStateBehaviour {
public:
    UIPanel* Element() const { return element.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Handle<UIPanel> element;
};

}  // namespace moo
