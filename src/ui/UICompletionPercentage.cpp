/*
 * Reads a progress slider, turns it into a whole-number text and puts that into a localized
 * sentence. Refresh takes the reading; the language signal, heard while enabled, reuses the stored
 * number without reading the bar again.
 */
#include "ui/UICompletionPercentage.h"

#include "core/GameManager.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "ui/UIManager.h"

#include <cmath>

namespace moo {

std::string UICompletionPercentage::PercentageText(float value, float maximum) {
    // Written as a negation so that a NaN maximum is caught along with 0 and negative ones.
    if (value == 0.f || !(maximum > 0.f)) return "0";
    return std::to_string(static_cast<int>(std::floor(static_cast<double>(value) / maximum * 100.0)));
}

void UICompletionPercentage::Refresh() {
    if (progressionBar == nullptr) return;
    const GameManager* manager = GameManager::Instance();
    // Passes on what the bar still lacks, 3 for 17 of 20, and must precede the reading below for a
    // topped-up value to count.
    if (manager && manager->CurrentPhase() == EGameState::EndGame)
        if (UIManager* ui = manager->GetUIManager())
            ui->UpdateProgressionBars(
                static_cast<int>(std::nearbyint(progressionBar->MaxValue() - progressionBar->Value())));
    number = PercentageText(progressionBar->Value(), progressionBar->MaxValue());
    ShowText();
}

// A new language rewrites the words around the same number.
void UICompletionPercentage::OnEnable() {
    Localization::OnLanguageChanged.Add(this, &UICompletionPercentage::ShowText);
}

void UICompletionPercentage::OnDisable() {
    Localization::OnLanguageChanged.Remove(this, &UICompletionPercentage::ShowText);
}

void UICompletionPercentage::ShowText() {
    if (textField) textField->text = Localize(wordID, number);
}

}  // namespace moo
