#pragma once
// An on/off switch: a click flips it; its graphic (a check mark) is drawn only while on.

#include "platform/core/Event.h"
#include "platform/ui/UISelectable.h"

namespace moo {

class UIToggle : public UISelectable {
public:
    Handle<UIGraphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    /// Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    bool HandlesClick() const override { return true; }
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void ShowGraphic();

    bool isOn = false;
};

}  // namespace moo
