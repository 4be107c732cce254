#pragma once
// The upgrade widget of a global upgrade (damage, fire rate, coin or idle multiplier): its level
// caption, what the next level does ("Damage: ×1.5 → ×2") and the price of the next level, "MAX"
// once the upgrade is exhausted.

#include "core/WordIDs.h"
#include "platform/core/Curve.h"
#include "platform/core/Handle.h"
#include "ui/UIInteractableBuyButton.h"

#include <string>

namespace moo {

class UIMultiplier : public UIInteractableBuyButton {
public:
    Handle<UIText> valueField;
    /// The level caption's template.
    WordIDs text = WordIDs::LevelID;
    /// What a level does: the multiplier by level, shown through the template in effectField.
    Handle<UIText> effectField;
    WordIDs effectText = WordIDs::EmptyID;
    Curve effectCurve = Curve::Constant(1.f);

    /// The upgrade's level and the price of its next level.
    void RefreshPowerUpFields(int level, int price);
    virtual void Refresh();
    const std::string& StringedValue() const { return stringedValue; }
    /// The multiplier at the level and at the next one ("×1.5 → ×2"); only the level's at the maximum.
    static std::string EffectValues(const Curve& curve, int level, bool atMaximum);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string stringedValue = "0";
    int level = 0;
};

/// A boost button tied to the damage or fire-rate upgrade: closed while that upgrade is exhausted.
class UIBuyPowerUp : public UIInteractableBuyButton {
public:
    enum class EPowerUpType { BPS = 0, Damage = 1 };

    EPowerUpType powerUpType = EPowerUpType::Damage;

    void SetInteractable(int currentFree) override;
    const UIMultiplier* Multiplier() const { return multiplier; }

protected:
    void Awake() override;

private:
    UIMultiplier* multiplier = nullptr;
};

}  // namespace moo
