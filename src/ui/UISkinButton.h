#pragma once
// One entry of a skin list (cows, weapons, backgrounds): the unlocked button that selects the skin,
// the locked one that opens the locked-item popup, the rarity frames, the highlight of the selected
// skin and the coming-soon label.

#include "economy/ESkinRarity.h"
#include "economy/UnlockSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <string>

namespace moo {

class SceneObject;
class UIButton;
class UIImage;

class UISkinButton : public Component {
public:
    Handle<UIButton> buttonDefault;
    Handle<UIButton> buttonLocked;
    Handle<UIImage> selection;
    /// The popup's picture; the unlocked button's own when empty.
    std::string overrideSprite;
    /// The tint of the skin's picture (a cow coloured over shared art), handed to the popup too.
    Color spriteColor = Color::White();
    std::string itemType = "Cows";
    std::string itemName = "StarterCow_Default";
    Handle<UIImage> lockImage;
    Handle<UIImage> unlockImage;
    ESkinRarity rarity = ESkinRarity::Common;
    Handle<SceneObject> comingSoonText;
    /// The level to reach before the item can be had; -1 for none.
    int unlockOnLevel = -1;

    /// Shows the unlocked or the locked button; an unlock may also select the skin (Normal mode only).
    void SetUnlocked(bool value, bool canAutoSelect);
    void SetHighlighted(bool value);
    bool Highlighted() const;
    bool Unlocked() const;
    /// Shows the item at this index of the unlock system's list from now on, asleep or awake (the
    /// shop's buttons wake when it first opens). Called once, by the scene.
    void FollowUnlocks(UnlockSystem& unlocks, int index);
    /// The button's item in the unlock system's list; null for a skin that is never locked.
    const UnlockSystem::Unlockable* Unlockable() const;
    int UnlockID() const { return unlockID; }

protected:
    void Awake() override;
    void Start() override;

private:
    /// The locked button's click opens the popup with this item's goal, price and description.
    void SetPopupData(std::string description);

    Handle<UnlockSystem> followedUnlocks;
    int unlockID = -1;
};

}  // namespace moo
