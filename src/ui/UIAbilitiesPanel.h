#pragma once
// The popup that opens in the main menu when a weapon or a cow is picked: its picture, name and
// description, and its two upgrade tracks (damage: the weapon level; ability: the ability level),
// each with "level/maximum", the price of the next level in coins and gems, and a buy button.
// It does not open while the shop is open.

#include "core/WordIDs.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace moo {

class AbilitiesComponent;
class SceneObject;
class UIButton;
class UIImage;
class UIPanel;
class UIText;

class UIAbilitiesPanel : public Component {
public:
    Handle<UIImage> weaponImage;
    Handle<UIText> titleText;
    Handle<UIText> descriptionText;
    Handle<UIText> DamageLevelText;
    Handle<UIText> AbilityLevelText;
    Handle<UIText> costNextDamageLevelText;
    Handle<UIText> costNextAbilityLevelText;
    Handle<UIButton> upgradeLeftButton;
    Handle<UIText> upgradeLeftText;
    WordIDs weaponText = WordIDs::UpgradeWeaponDamageID;
    WordIDs skinText = WordIDs::UpgradeSkinID;
    Handle<UIButton> upgradeAbilityButton;
    /// Optional: the damage track's row, hidden for a skin without that track (a cow).
    Handle<SceneObject> damageTrack;

    /// A track's price: "<sprite=0>" and the coins, then "   <sprite=1>" and the gems, each part only
    /// when that price is not 0; empty at the maximum.
    static std::string PriceText(bool atMaximum, int freeCost, int premiumCost);

    void ShowWeaponAbility();
    void ShowCowAbilitiy();
    /// Buys the next weapon level, if both balances still cover its prices.
    void UpgradeDamage();
    /// Buys the next ability level, likewise.
    void UpdagradeAbility();
    AbilitiesComponent* Ability() const { return ability; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Opens only in the main menu, with the shop closed, for a skin that has abilities.
    bool MayOpen() const;
    void Show(const std::string& sprite);
    void RefreshLevelTexts();
    /// Pays both prices (coins first) when both balances cover them; false otherwise.
    bool Pay(int freeCost, int premiumCost) const;

    UIPanel* popup = nullptr;
    AbilitiesComponent* ability = nullptr;
    bool subscribed = false;
};

}  // namespace moo
