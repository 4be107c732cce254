#include "ui/UIAchievementPopup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"

namespace moo {

// The panel may sit on a child, so that this component wakes while the panel is hidden.
void UIAchievementPopup::Awake() { popupPanel = GetComponentInChildren<UIPanel>(true); }

void UIAchievementPopup::ShowPopup(const std::string& text) {
    if (textField) textField->text = text;
    // A goal reached while the game loads comes before this component has woken.
    if (popupPanel == nullptr) popupPanel = GetComponentInChildren<UIPanel>(true);
    if (popupPanel) popupPanel->Show();
}

}  // namespace moo
