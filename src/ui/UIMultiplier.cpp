/*
 * Shows an upgrade's level, effect and price, and ties a boost button to one of those upgrades.
 * RefreshPowerUpFields stores the figures and Refresh draws from them, so a language change can
 * redraw without new figures. UIBuyPowerUp finds its upgrade widget through the UIManager in Awake
 * and reads the cost from it whenever SetInteractable runs.
 */
#include "ui/UIMultiplier.h"

#include "core/GameAccess.h"
#include "platform/locale/Culture.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "ui/UIManager.h"

#include <string>

namespace moo {

void UIMultiplier::RefreshPowerUpFields(int newLevel, int price) {
    level = newLevel;
    stringedValue = std::to_string(newLevel);
    cost = price;
    Refresh();
}

std::string UIMultiplier::EffectValues(const Curve& curve, int level, bool atMaximum) {
    auto times = [&curve](int at) {
        return "×" + Culture::FormatNumber(curve.Evaluate(static_cast<float>(at)), "0.##");
    };
    // A curve giving 1.5 at this level and 2 at the next reads "×1.5 → ×2", and just "×1.5" at the
    // maximum.
    return atMaximum ? times(level) : times(level) + " → " + times(level + 1);
}

void UIMultiplier::Refresh() {
    SetCost(cost);
    if (valueField) valueField->text = Localize(text, stringedValue);
    if (effectField && effectText != WordIDs::EmptyID)
        effectField->text = Localize(effectText, EffectValues(effectCurve, level, cost <= 0));
}

void UIMultiplier::OnEnable() {
    Localization::OnLanguageChanged.Add(this, &UIMultiplier::Refresh);
    // Catches up with a language changed while the widget was disabled and not listening.
    Refresh();
}

void UIMultiplier::OnDisable() { Localization::OnLanguageChanged.Remove(this, &UIMultiplier::Refresh); }

void UIBuyPowerUp::Awake() {
    if (const UIManager* hub = Game::Interface())
        multiplier = powerUpType == EPowerUpType::Damage ? hub->damageMultiplierUI.Get() : hub->bpsMultiplierUI.Get();
    SetCost(cost);
}

void UIBuyPowerUp::SetInteractable(int currentFree) {
    // An exhausted upgrade closes the button whatever currentFree is; with no widget found, the
    // base class decides alone.
    if (multiplier && multiplier->Cost() <= 0) {
        if (buyButton) buyButton->interactable = false;
        return;
    }
    UIInteractableBuyButton::SetInteractable(currentFree);
}

}  // namespace moo
