/*
 * Drives one level bar: InitBar sets the goal and empties the slider, UpdateProgressionBar then
 * fills it step by step, and the two captions are written separately from the level number.
 */
#include "ui/UILevelProgression.h"

#include "core/GameAccess.h"
#include "economy/PlayerProgressionManager.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

#include <string>

namespace moo {

void UILevelProgression::Awake() {
    const PlayerProgressionManager* progression = Game::Progression();
    UpdateLevelFields(progression ? progression->CurrentLevel() : 1);
}

void UILevelProgression::InitBar(int maxValue) {
    if (levelProgressionSlider == nullptr) return;
    levelProgressionSlider->SetMaxValue(static_cast<float>(maxValue));
    levelProgressionSlider->SetValue(0.f);
}

// The value is an increment added to what the slider holds, not a total.
void UILevelProgression::UpdateProgressionBar(int value) {
    if (levelProgressionSlider) levelProgressionSlider->SetValue(levelProgressionSlider->Value() + value);
}

void UILevelProgression::UpdateLevelFields(int currentLevel) {
    // At level 8 a bar in play reads 8 and 9, an end screen 7 and 8.
    const int shown = isEndLevel ? currentLevel - 1 : currentLevel;
    if (currentLevelField) currentLevelField->text = std::to_string(shown);
    if (nextLevelField) nextLevelField->text = std::to_string(shown + 1);
}

}  // namespace moo
