#pragma once
// The popup announcing a reached goal: its text, shown with the panel's animation.

#include "platform/core/Component.h"

#include <string>

namespace moo {

class UIPanel;
class UIText;

class UIAchievementPopup : public Component {
public:
    UIText* textField = nullptr;

    void ShowPopup(const std::string& text);

protected:
    void Awake() override;

private:
    UIPanel* popupPanel = nullptr;
};

}  // namespace moo
