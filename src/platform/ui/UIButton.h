#pragma once
// A push button. onClick holds scene-wired actions (AddPersistent) and run-time ones (Add);
// onClick.RemoveAllListeners() drops only the run-time ones. A click is a press and a release
// on the same interactable button.

#include "platform/core/Event.h"
#include "platform/ui/UISelectable.h"

namespace moo {

class UIButton : public UISelectable {
public:
    Action onClick;

    bool HandlesClick() const override { return true; }
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace moo
