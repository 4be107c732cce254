#pragma once
// The popup announcing a reached goal: its text, shown with the panel's animation; a newer goal takes
// the banner at once. Goals reached during play are announced when the level ends, one banner after
// another: over the field the banner would hide the orbs coming down.

#include "core/EGameState.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <deque>
#include <string>

namespace moo {

class UIPanel;
class UIText;

class UIAchievementPopup : public Component {
public:
    Handle<UIText> textField;

    void ShowPopup(const std::string& text);
    /// Announcements held back until the level ends.
    std::size_t Waiting() const { return waiting.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool InPlay(EGameState phase);
    void Show(const std::string& text);
    void OnChangeState(EGameState phase);
    void ShowNextWaiting();

    UIPanel* popupPanel = nullptr;
    std::deque<std::string> waiting;
};

}  // namespace moo
