#include "ui/UIAchievementPopup.h"

#include "core/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"

namespace moo {

// The panel may sit on a child, so that this component wakes while the panel is hidden.
void UIAchievementPopup::Awake() {
    popupPanel = GetComponentInChildren<UIPanel>(true);
    if (popupPanel) popupPanel->OnHidden.AddPersistent([this] { ShowNextWaiting(); });
}

void UIAchievementPopup::OnEnable() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateEvent.Add(this, &UIAchievementPopup::OnChangeState);
}

void UIAchievementPopup::OnDisable() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateEvent.Remove(this, &UIAchievementPopup::OnChangeState);
}

bool UIAchievementPopup::InPlay(EGameState phase) {
    return Overlaps(phase, EGameState::Gameplay | EGameState::Pause | EGameState::Tutorial);
}

void UIAchievementPopup::ShowPopup(const std::string& text) {
    const GameManager* manager = GameManager::Instance();
    if (manager && InPlay(manager->CurrentPhase())) {
        waiting.push_back(text);
        return;
    }
    // Out of play a newer goal takes the banner at once.
    Show(text);
}

void UIAchievementPopup::Show(const std::string& text) {
    if (textField) textField->text = text;
    // A goal reached while the game loads comes before this component has woken.
    if (popupPanel == nullptr) popupPanel = GetComponentInChildren<UIPanel>(true);
    if (popupPanel) popupPanel->Show();
}

void UIAchievementPopup::OnChangeState(EGameState phase) {
    if (!InPlay(phase) && !(popupPanel && popupPanel->IsVisible())) ShowNextWaiting();
}

void UIAchievementPopup::ShowNextWaiting() {
    const GameManager* manager = GameManager::Instance();
    if (waiting.empty() || (manager && InPlay(manager->CurrentPhase()))) return;
    const std::string next = waiting.front();
    waiting.pop_front();
    Show(next);
}

}  // namespace moo
