/*
 * Connects one skin entry to its item in the unlock system. FollowUnlocks stores the system and
 * index and listens to two events: item states go to SetUnlocked, which swaps the two buttons, and
 * item goals go to SetPopupData, which rebuilds the locked button's click. Whether the skin is
 * unlocked or highlighted is not stored separately but read back from which objects are active.
 */
#include "ui/UISkinButton.h"

#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/LockedData.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/SkinManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "ui/UILockedPopup.h"
#include "ui/UIManager.h"

namespace moo {
namespace {

// A rarity beyond the end of the list gives null, and Start then leaves the configured sprite in
// place. The pointer refers into the list, so it must not be kept past a change to it.
const std::string* RaritySprite(const std::vector<std::string>& sprites, ESkinRarity rarity) {
    const auto index = static_cast<std::size_t>(rarity);
    return index < sprites.size() ? &sprites[index] : nullptr;
}

int CurrentLevel() {
    const PlayerProgressionManager* progression = Game::Progression();
    return progression ? progression->CurrentLevel() : 1;
}

}  // namespace

void UISkinButton::Awake() {
    // A highlight with no sprite of its own borrows the unlocked button's picture.
    if (selection && selection->sprite.empty() && buttonDefault)
        if (const auto* image = buttonDefault->GetComponent<UIImage>()) selection->sprite = image->sprite;
}

void UISkinButton::FollowUnlocks(UnlockSystem& unlocks, int index) {
    // Both members are set before the listeners are added, because SetPopupData finds its item
    // through them.
    followedUnlocks = &unlocks;
    unlockID = index;
    // Persistent, and through a handle: a button that never woke has no OnDestroy to leave by.
    const Handle<UISkinButton> self(this);
    // The event carries the index of the item concerned, so each button filters out the others.
    // The handle gives null once the button is gone, which makes the remaining listener harmless.
    unlocks.OnItemStateShown.AddPersistent([self, index](int shown, bool unlocked, bool canAutoSelect) {
        if (UISkinButton* button = self.Get(); button && shown == index) button->SetUnlocked(unlocked, canAutoSelect);
    });
    unlocks.OnItemGoalShown.AddPersistent([self, index](int shown, std::string_view goal) {
        if (UISkinButton* button = self.Get(); button && shown == index) button->SetPopupData(std::string(goal));
    });
}

const UnlockSystem::Unlockable* UISkinButton::Unlockable() const {
    const UnlockSystem* unlocks = followedUnlocks.Get();
    // The default index of -1 is rejected before the cast, which would turn it into a huge number.
    if (unlocks == nullptr || unlockID < 0 || static_cast<std::size_t>(unlockID) >= unlocks->unlockables.size())
        return nullptr;
    return &unlocks->unlockables[static_cast<std::size_t>(unlockID)];
}

void UISkinButton::Start() {
    const UnlockSystem::Unlockable* unlockable = Unlockable();
    // An entry without an item in the list also hides the label.
    if (comingSoonText) comingSoonText->SetActive(unlockable && unlockable->unlockType == EUnlockType::ComingSoon);
    const SkinManager* skins = Game::Skins();
    if (skins == nullptr) return;
    if (const std::string* locked = RaritySprite(skins->rarityLockSprite, rarity); locked && lockImage)
        lockImage->sprite = *locked;
    if (const std::string* unlocked = RaritySprite(skins->rarityUnlockSprite, rarity); unlocked && unlockImage)
        unlockImage->sprite = *unlocked;
}

void UISkinButton::SetUnlocked(bool value, bool canAutoSelect) {
    if (buttonDefault) buttonDefault->Object().SetActive(value);
    if (buttonLocked) buttonLocked->Object().SetActive(!value);
    const GameManager* manager = GameManager::Instance();
    // Selecting by invoking the click runs the same listeners as a real tap.
    if (canAutoSelect && buttonDefault && manager && manager->GameMode() == GameManager::EGameMode::Normal)
        buttonDefault->onClick.Invoke();
}

void UISkinButton::SetHighlighted(bool value) {
    if (selection) selection->Object().SetActive(value);
}

bool UISkinButton::Highlighted() const { return selection && selection->Object().ActiveSelf(); }

// An entry without an unlocked button counts as unlocked.
bool UISkinButton::Unlocked() const { return buttonDefault == nullptr || buttonDefault->Object().ActiveSelf(); }

void UISkinButton::SetPopupData(std::string description) {
    const UnlockSystem::Unlockable* item = Unlockable();
    if (buttonLocked == nullptr || item == nullptr) return;
    const int cost = item->GetCost();
    std::string itemDescription = item->ItemDescription();
    // The goal can be reported more than once. Without this, each report would add another
    // listener and one tap would open the popup several times, with old data too. It also drops
    // listeners added to this button elsewhere.
    buttonLocked->onClick.RemoveAllListeners();
    std::string sprite = overrideSprite;
    if (sprite.empty() && buttonDefault)
        if (const auto* image = buttonDefault->GetComponent<UIImage>()) sprite = image->sprite;
    // Only weapons and cows describe themselves.
    if (itemType != "Weapons" && itemType.find("Cow") == std::string::npos) itemDescription.clear();
    // Everything the popup needs is gathered now and captured by value, so the click does not
    // depend on this component. Later changes to its fields show only after the next goal report.
    LockedData data(unlockID, std::move(description), std::move(sprite), cost, itemType, itemName,
                    std::move(itemDescription), static_cast<int>(rarity));
    data.spriteColor = spriteColor;
    const int level = unlockOnLevel;
    buttonLocked->onClick.Add([data, level] {
        // Until the level is reached that is all the popup says. The level is read at the tap: an
        // item for sale gets no other refresh when the player moves on.
        LockedData shown = data;
        // Only the copy made for this tap is changed, so the captured goal text is still there for
        // later taps.
        if (level >= CurrentLevel()) shown.description = Localize(WordIDs::ReachLevelID, level);
        const UIManager* ui = Game::Interface();
        if (ui && ui->lockedPopup) ui->lockedPopup->ShowPopup(shown);
    });
}

}  // namespace moo
