/*
 * Connects the game's events to the widgets that show them. Awake joins the GameManager first,
 * because the wallet, progression and skins are reached through it, then subscribes to the
 * upgrade, unlock and background events. Level events go to the progress bars, upgrade events to
 * the four multiplier widgets, and an applied background becomes the gameplay colour. Handles to
 * the followed managers are kept, so that OnDestroy can undo those subscriptions on the same
 * objects. Start and each win in normal mode bring the endless button up to date.
 */
#include "ui/UIManager.h"

#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/SkinManager.h"
#include "economy/UnlockSystem.h"
#include "economy/WalletManager.h"
#include "platform/core/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/locale/TextFormat.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "ui/UIAchievementPopup.h"
#include "ui/UIFade.h"
#include "ui/UILevelProgression.h"
#include "ui/UILockedEntry.h"
#include "ui/UIMultiplier.h"

#include <cmath>

namespace moo {
namespace {

// Gives null when there is no notice or no text in it, so callers check the result.
UIText* NoticeText(UIPanel* notice) { return notice ? notice->Object().GetComponentInChildren<UIText>(true) : nullptr; }

}  // namespace

void UIManager::Awake() {
    ChangeUIColor(index);
    // The template has to be saved now: ShowExtraDamage writes the finished sentence into this
    // same field, and the placeholder is gone from it afterwards.
    if (UIText* text = NoticeText(extraStreakDamageUI.Get())) extraDamageText = text->text;
    Localization::OnLanguageChanged.Add(this, &UIManager::OnLanguageChanged);
    hub = GameManager::Instance();
    if (GameManager* manager = hub.Get()) {
        manager->uiManager = this;
        manager->OnShownLevelChange.Add(this, &UIManager::UpdateLevelFieldsOnBar);
        manager->OnLevelGoal.Add(this, &UIManager::InitProgressionBars);
        manager->OnLevelAdvance.Add(this, &UIManager::UpdateProgressionBars);
        manager->OnStreakBonus.Add(this, &UIManager::ShowExtraDamage);
        manager->OnEndlessFade.Add(this, &UIManager::OnEndlessFade);
    }
    // Both calls read hub, so they come after it is set.
    FollowUpgrades(true);
    FollowUnlocksAndSkins(true);
}

// Adds or removes the same two listeners. The handles are filled only when following; on the way
// out they still name the objects subscribed to, and each is checked for null before use.
void UIManager::FollowUnlocksAndSkins(bool follow) {
    if (follow) {
        followedUnlocks = UnlockSystem::Instance();
        if (const GameManager* manager = hub.Get()) followedSkins = manager->GetSkinManager();
    }
    if (UnlockSystem* unlocks = followedUnlocks.Get()) {
        if (follow)
            unlocks->OnGoalReached.Add(this, &UIManager::OnGoalReached);
        else
            unlocks->OnGoalReached.Remove(this, &UIManager::OnGoalReached);
    }
    if (SkinManager* skins = followedSkins.Get()) {
        if (follow)
            skins->OnBackgroundApplied.Add(this, &UIManager::OnBackgroundApplied);
        else
            skins->OnBackgroundApplied.Remove(this, &UIManager::OnBackgroundApplied);
    }
}

void UIManager::OnGoalReached(std::string_view goal) {
    if (achievementPopup) achievementPopup->ShowPopup(std::string(goal));
}

void UIManager::OnBackgroundApplied(const BackgroundData& background) { ChangeGameplayUIColor(background.colorUI); }

// Works like FollowUnlocksAndSkins for the upgrade events, and when following also pushes the
// current level and price of each upgrade to its widget. Either manager may be absent without
// stopping the other from being followed.
void UIManager::FollowUpgrades(bool follow) {
    if (const GameManager* manager = hub.Get(); manager && follow) {
        followedProgression = manager->PlayerProgression();
        followedWallet = manager->GetWalletManager();
    }
    PlayerProgressionManager* progression = followedProgression.Get();
    WalletManager* wallet = followedWallet.Get();
    if (progression && follow) {
        progression->OnDamageUpgradeChange.Add(this, &UIManager::OnDamageUpgradeChange);
        progression->OnRatioUpgradeChange.Add(this, &UIManager::OnRatioUpgradeChange);
        // A manager woken before this hub has already told its figures: they are read now.
        OnDamageUpgradeChange(progression->ProgressionData().damageLevel, progression->DamageMultiplierUpgradeCost());
        OnRatioUpgradeChange(progression->ProgressionData().weaponRatioLevel,
                             progression->RatioMultiplierUpgradeCost());
    } else if (progression) {
        progression->OnDamageUpgradeChange.Remove(this, &UIManager::OnDamageUpgradeChange);
        progression->OnRatioUpgradeChange.Remove(this, &UIManager::OnRatioUpgradeChange);
    }
    if (wallet && follow) {
        wallet->OnCoinUpgradeChange.Add(this, &UIManager::OnCoinUpgradeChange);
        wallet->OnIdleUpgradeChange.Add(this, &UIManager::OnIdleUpgradeChange);
        OnCoinUpgradeChange(wallet->CurrentCoinLevel(), wallet->CoinMultiplierUpgradeCost());
        OnIdleUpgradeChange(wallet->CurrentIdleLevel(), wallet->IdleMultiplerUpgradeCost());
    } else if (wallet) {
        wallet->OnCoinUpgradeChange.Remove(this, &UIManager::OnCoinUpgradeChange);
        wallet->OnIdleUpgradeChange.Remove(this, &UIManager::OnIdleUpgradeChange);
    }
}

// This and the three handlers below pass the figures on unchanged; UIMultiplier takes a cost of 0
// or less to mean the upgrade is at its maximum.
void UIManager::OnDamageUpgradeChange(int level, int cost) {
    if (damageMultiplierUI) damageMultiplierUI->RefreshPowerUpFields(level, cost);
}
void UIManager::OnRatioUpgradeChange(int level, int cost) {
    if (bpsMultiplierUI) bpsMultiplierUI->RefreshPowerUpFields(level, cost);
}
void UIManager::OnCoinUpgradeChange(int level, int cost) {
    if (coinMultiplierUI) coinMultiplierUI->RefreshPowerUpFields(level, cost);
}
void UIManager::OnIdleUpgradeChange(int level, int cost) {
    if (idleMultiplierUI) idleMultiplierUI->RefreshPowerUpFields(level, cost);
}

void UIManager::OnDestroy() {
    Localization::OnLanguageChanged.Remove(this, &UIManager::OnLanguageChanged);
    if (GameManager* manager = hub.Get()) {
        manager->OnShownLevelChange.Remove(this, &UIManager::UpdateLevelFieldsOnBar);
        manager->OnLevelGoal.Remove(this, &UIManager::InitProgressionBars);
        manager->OnLevelAdvance.Remove(this, &UIManager::UpdateProgressionBars);
        manager->OnStreakBonus.Remove(this, &UIManager::ShowExtraDamage);
        manager->OnEndlessFade.Remove(this, &UIManager::OnEndlessFade);
    }
    // Removal relies on the handles stored in Awake, not on hub, so it still works when the game
    // manager is already gone.
    FollowUpgrades(false);
    FollowUnlocksAndSkins(false);
}

void UIManager::OnLanguageChanged() {
    // Only the template is replaced here; the new language reaches the notice at the next
    // ShowExtraDamage. With EmptyID the template read from the scene stays.
    if (extraDamageWord != WordIDs::EmptyID) extraDamageText = Localize(extraDamageWord);
}

void UIManager::Start() {
    RefreshEndlessButton();
    if (PlayerProgressionManager* progression = Game::Progression()) progression->OnWin.Add(this, &UIManager::OnWin);
}

void UIManager::OnWin(int /*level*/) {
    const GameManager* manager = GameManager::Instance();
    // RefreshEndlessButton reads the current level itself, so the level passed with the event is
    // not needed.
    if (manager && manager->GameMode() == GameManager::EGameMode::Normal) RefreshEndlessButton();
}

void UIManager::InitProgressionBars(int maxValue) {
    // The bars are called without a null check here and in the two methods below, so the list must
    // hold no empty entries.
    for (UILevelProgression* bar : levelProgressionBars) bar->InitBar(maxValue);
}

void UIManager::UpdateProgressionBars(int value) {
    for (UILevelProgression* bar : levelProgressionBars) bar->UpdateProgressionBar(value);
}

void UIManager::UpdateLevelFieldsOnBar(int currentLevel) {
    for (UILevelProgression* bar : levelProgressionBars) bar->UpdateLevelFields(currentLevel);
}

Color UIManager::MenuColor() const {
    // An index outside the list, or an empty list, gives white instead of reading past the end.
    if (index < 0 || index >= static_cast<int>(powerUpColors.size())) return Color::White();
    return powerUpColors[static_cast<std::size_t>(index)];
}

void UIManager::ChangeUIColor(int colorIndex) {
    // Set before the event fires, since MenuColor looks the colour up by this index.
    index = colorIndex;
    if (!onMenuColorChange.Empty()) onMenuColorChange.Invoke(MenuColor());
}

void UIManager::ChangeGameplayUIColor(Color color) {
    // Kept so that a listener registering later can be given the colour at once.
    currentGameplayColor = color;
    onGameplayColorChange.Invoke(color);
}

void UIManager::ShowExtraDamage(float value) {
    UIText* text = NoticeText(extraStreakDamageUI.Get());
    if (text == nullptr) return;
    // The caller passes the bonus in per cent, which is what the notice's words speak of.
    const double n = std::nearbyint(static_cast<double>(value));
    // Rounded to a whole number; in the default rounding mode a half goes to the even neighbour,
    // so 12.5 shows as 12 and 13.5 as 14.
    text->text = TextFormat::Format(extraDamageText, static_cast<long long>(n));
}

void UIManager::ActivateFade() {
    const GameManager* manager = GameManager::Instance();
    const PlayerProgressionManager* progression = Game::Progression();
    if (!fadeImage || manager == nullptr || progression == nullptr) return;
    const int level = progression->CurrentLevel();
    const int stage = manager->StageLength();
    // A stage length of zero would make the remainders below divide by zero.
    if (stage <= 0) return;
    // With a stage length of 5, levels 4 and 5 both fade, as do 9 and 10: the level before each
    // multiple and the multiple itself.
    if ((level + 1) % stage == 0 || level % stage == 0) fadeImage->Activate();
}

void UIManager::RefreshEndlessButton() {
    const GameManager* manager = GameManager::Instance();
    const PlayerProgressionManager* progression = Game::Progression();
    UIButton* button = endlessButton ? endlessButton->GetComponent<UIButton>() : nullptr;
    if (button == nullptr || manager == nullptr || progression == nullptr) return;
    // The unlocking level itself counts: with 10 required, level 9 is locked and level 10 is open.
    const bool open = progression->CurrentLevel() >= manager->LevelToUnlockEndless();
    // A locked entry says so, and when it opens.
    if (auto* entry = endlessButton->GetComponent<UILockedEntry>())
        entry->SetLocked(!open);
    else
        button->interactable = open;
}

void UIManager::ShowLeaderboard() {
    if (GameManager* manager = GameManager::Instance()) manager->OnShowLeaderboard();
}

}  // namespace moo
