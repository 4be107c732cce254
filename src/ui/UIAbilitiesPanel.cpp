/*
 * Fills the ability popup for the picked weapon or cow and sells its upgrades. The game manager's
 * change events call ShowWeaponAbility or ShowCowAbilitiy, which store the picked skin's abilities
 * and, if MayOpen agrees, pass its sprite to Show. The stored ability is shared state: the texts,
 * the buttons and both upgrade methods read it. An upgrade checks the maximum, pays, raises the
 * level and then refreshes the texts, so prices and buttons follow the new level and balances.
 */
#include "ui/UIAbilitiesPanel.h"

#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/AbilitiesComponent.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/IntExtensions.h"
#include "economy/WalletManager.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/SaveTogether.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "services/Analytics.h"

namespace moo {
namespace {

std::string Compact(int value) { return IntExtensions::ToMillennialNotationString(value, "##0.##"); }

// Searches depth first and stops at an inactive object, so a match under a hidden parent does not
// count as active.
bool ActiveObjectNamed(const SceneObject& object, std::string_view name) {
    if (!object.ActiveSelf()) return false;
    if (object.Name() == name) return true;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (ActiveObjectNamed(*object.Child(i), name)) return true;
    return false;
}

std::string LevelOf(int current, int maximum) { return TextFormat::Format("{0}/{1}", current, maximum); }

}  // namespace

std::string UIAbilitiesPanel::PriceText(bool atMaximum, int freeCost, int premiumCost) {
    std::string text;
    if (!atMaximum && freeCost != 0) text += "<sprite=0>" + Compact(freeCost);
    if (!atMaximum && premiumCost != 0) {
        // The gap is added only between two prices: 0 coins and 20 gems give the gem part alone,
        // with no leading spaces.
        if (freeCost > 0 && premiumCost > 0) text += "   ";
        text += "<sprite=1>" + Compact(premiumCost);
    }
    return text;
}

// The panel may sit on a child, so that this component wakes while the panel is hidden.
void UIAbilitiesPanel::Awake() { popup = GetComponentInChildren<UIPanel>(true); }

void UIAbilitiesPanel::Start() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    manager->OnChangeWeapon.Add(this, &UIAbilitiesPanel::ShowWeaponAbility);
    manager->OnChangeCowSkin.Add(this, &UIAbilitiesPanel::ShowCowAbilitiy);
    subscribed = true;
}

// Without a manager in Start nothing was added, and subscribed stays false. The methods removed
// must be the same ones that Start added.
void UIAbilitiesPanel::OnDestroy() {
    GameManager* manager = GameManager::Instance();
    if (!subscribed || manager == nullptr) return;
    manager->OnChangeWeapon.Remove(this, &UIAbilitiesPanel::ShowWeaponAbility);
    manager->OnChangeCowSkin.Remove(this, &UIAbilitiesPanel::ShowCowAbilitiy);
}

// Relies on the caller having set ability first. The shop is found by its object name, so renaming
// that object in the scene would let the popup open over it.
bool UIAbilitiesPanel::MayOpen() const {
    const GameManager* manager = GameManager::Instance();
    if (ability == nullptr || manager == nullptr || manager->CurrentPhase() != EGameState::MainMenu) return false;
    for (const SceneObject* root : GetScene().Roots())
        if (ActiveObjectNamed(*root, "ShopPanel")) return false;
    return true;
}

void UIAbilitiesPanel::ShowWeaponAbility() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    if (upgradeLeftText) upgradeLeftText->text = Localize(weaponText);
    const SkinManager::WeaponData& weapon = manager->CurrentWeaponData();
    // Stored before MayOpen, which tests it, and kept even when the popup stays closed, so
    // Ability() follows the latest pick.
    ability = weapon.abilities;
    if (MayOpen()) Show(weapon.buttonSprite);
}

void UIAbilitiesPanel::ShowCowAbilitiy() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    if (upgradeLeftText) upgradeLeftText->text = Localize(skinText);
    const SkinManager::PlayerData& cow = manager->CurrentCowData();
    ability = cow.abilities;
    if (!MayOpen()) return;
    Show(cow.buttonSprite);
    // Must come after Show, which resets the colour to white.
    if (weaponImage) weaponImage->color = cow.buttonColor;
}

// Uses ability without a null check: both callers get here only after MayOpen has found one.
void UIAbilitiesPanel::Show(const std::string& sprite) {
    if (weaponImage) {
        weaponImage->sprite = sprite;
        // Clears the tint a cow may have left, so that a weapon's picture appears in its own
        // colours.
        weaponImage->color = Color::White();
    }
    if (damageTrack) damageTrack->SetActive(ability->MaxWeaponLevel() > 0);
    if (titleText) titleText->text = ability->AbilitiyName();
    if (descriptionText) descriptionText->text = ability->Description();
    RefreshLevelTexts();
    if (popup) popup->Show();
}

// Recomputes everything from the current levels and balances, so it can be called again after each
// purchase.
void UIAbilitiesPanel::RefreshLevelTexts() {
    const WalletManager* wallet = Game::Wallet();
    if (ability == nullptr || wallet == nullptr) return;
    const AbilitiesComponent& a = *ability;
    const int coins = wallet->FreeCurrency();
    const int gems = wallet->PremiumCurrency();
    // A stored level past the maximum (the asset changed) counts as the maximum: nothing left to buy.
    const bool weaponMax = a.CurrentWeaponLevel() >= a.MaxWeaponLevel();
    const bool abilityMax = a.CurrentAbilityLevel() >= a.MaxAbilityLevel();
    // Both balances must cover their price: with 100 coins and 0 gems, a level at 80 coins and 5
    // gems is not affordable and its button is off.
    const bool affordWeapon = coins >= a.WeaponUpNextFreeCost() && gems >= a.WeaponUpNextPremiumCost();
    const bool affordAbility = coins >= a.AbilityUpNextFreeCost() && gems >= a.AbilityUpNextPremiumCost();
    if (DamageLevelText) DamageLevelText->text = LevelOf(a.CurrentWeaponLevel(), a.MaxWeaponLevel());
    if (AbilityLevelText) AbilityLevelText->text = LevelOf(a.CurrentAbilityLevel(), a.MaxAbilityLevel());
    if (costNextDamageLevelText)
        costNextDamageLevelText->text = PriceText(weaponMax, a.WeaponUpNextFreeCost(), a.WeaponUpNextPremiumCost());
    if (costNextAbilityLevelText)
        costNextAbilityLevelText->text = PriceText(abilityMax, a.AbilityUpNextFreeCost(), a.AbilityUpNextPremiumCost());
    if (upgradeLeftButton) upgradeLeftButton->interactable = !weaponMax && affordWeapon;
    if (upgradeAbilityButton) upgradeAbilityButton->interactable = !abilityMax && affordAbility;
}

// Both balances are compared before either is changed, so a shortage of gems takes no coins.
bool UIAbilitiesPanel::Pay(int freeCost, int premiumCost) const {
    WalletManager* wallet = Game::Wallet();
    if (wallet == nullptr || wallet->FreeCurrency() < freeCost || wallet->PremiumCurrency() < premiumCost) return false;
    wallet->SetFreeCurrency(wallet->FreeCurrency() - freeCost);
    wallet->SetPremiumCurrency(wallet->PremiumCurrency() - premiumCost);
    return true;
}

void UIAbilitiesPanel::UpgradeDamage() {
    // Never paid for a level that cannot be had.
    if (ability == nullptr || ability->CurrentWeaponLevel() >= ability->MaxWeaponLevel()) return;
    // The payment and the level reach the disk as one: after a crash, both are there or neither.
    SaveTogether together;
    // A refused payment leaves both balances and the level as they were.
    if (!Pay(ability->WeaponUpNextFreeCost(), ability->WeaponUpNextPremiumCost())) return;
    // Analytics is told only of a raise that succeeded, and gets the level after it.
    if (ability->IncreaseWeaponLevel())
        Analytics::OnUpgradeComponent(ability->assetName, "Damage", ability->CurrentWeaponLevel());
    RefreshLevelTexts();
}

// Follows the same order as UpgradeDamage, on the ability track.
void UIAbilitiesPanel::UpdagradeAbility() {
    if (ability == nullptr || ability->CurrentAbilityLevel() >= ability->MaxAbilityLevel()) return;
    // Declared before the payment and alive until the return, so that it spans both the balance
    // changes and the new level.
    SaveTogether together;
    if (!Pay(ability->AbilityUpNextFreeCost(), ability->AbilityUpNextPremiumCost())) return;
    if (ability->IncreaseAbilityLevel())
        Analytics::OnUpgradeComponent(ability->assetName, "Ability", ability->CurrentAbilityLevel());
    RefreshLevelTexts();
}

}  // namespace moo
