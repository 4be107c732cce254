/*
 * Shows an upgrade's level and price, and closes the boost buttons that depend on it. New figures
 * are stored first and then drawn by Refresh, which lets a language change redraw the caption
 * without asking for them again.
 */
#include "ui/UIMultiplier.h"

#include "core/GameManager.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "ui/UIManager.h"

#include <string>

namespace moo {

void UIMultiplier::RefreshPowerUpFields(int level, int price) {
    stringedValue = std::to_string(level);
    cost = price;
    Refresh();
}

void UIMultiplier::Refresh() {
    SetCost(cost);
    if (valueField) valueField->text = Localize(text, stringedValue);
}

void UIMultiplier::OnEnable() {
    // Refresh is virtual, so the member pointer reaches a derived class's override too.
    Localization::OnLanguageChanged.Add(this, &UIMultiplier::Refresh);
    Refresh();
}

void UIMultiplier::OnDisable() { Localization::OnLanguageChanged.Remove(this, &UIMultiplier::Refresh); }

void UIBuyPowerUp::Awake() {
    const GameManager* manager = GameManager::Instance();
    if (const UIManager* hub = manager ? manager->GetUIManager() : nullptr)
        multiplier = powerUpType == EPowerUpType::Damage ? hub->damageMultiplierUI : hub->bpsMultiplierUI;
    SetCost(cost);
}

void UIBuyPowerUp::SetInteractable(int currentFree) {
    // The linked upgrade's price decides first: at zero or below this button stays closed whatever
    // currentFree is. With a positive price, or no linked upgrade, the base class decides.
    if (multiplier && multiplier->Cost() <= 0) {
        if (buyButton) buyButton->interactable = false;
        return;
    }
    UIInteractableBuyButton::SetInteractable(currentFree);
}

}  // namespace moo
