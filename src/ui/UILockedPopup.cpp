#include "ui/UILockedPopup.h"

#include "core/GameAccess.h"
#include "platform/storage/SaveTogether.h"

#include "economy/LockedData.h"
#include "economy/SkinManager.h"
#include "economy/UnlockSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "ui/UIInteractableBuyButton.h"

namespace moo {

// The panel may sit on a child, so that this component wakes while the panel is hidden.
void UILockedPopup::Awake() { popup = GetComponentInChildren<UIPanel>(true); }

void UILockedPopup::ShowPopup(const LockedData& lockedData) {
    if (descriptionField) descriptionField->text = lockedData.description;
    if (backgroundImage) {
        backgroundImage->sprite = lockedData.sprite;
        backgroundImage->color = lockedData.spriteColor;
    }
    if (interactableButton) {
        // A goal still to reach (or a level): the popup only informs.
        const bool forSale = lockedData.description.empty();
        interactableButton->Object().SetActive(forSale);
        if (forSale) {
            interactableButton->SetCost(lockedData.cost);
            interactableButton->SetInfoData(lockedData.itemType, lockedData.itemName);
            UIInteractableBuyButton* button = interactableButton.Get();
            UIPanel* shown = popup;
            const int index = lockedData.unlockIndex;
            interactableButton->AddUniqueListener([button, shown, index] {
                // Paid and unlocked reach the disk as one.
                SaveTogether together;
                button->Buy();
                if (UnlockSystem* unlocks = UnlockSystem::Instance()) unlocks->UnlockAndSave(index);
                if (shown) shown->Hide();
            });
        }
    }
    if (itemDescriptionText) itemDescriptionText->text = lockedData.itemDescription;
    const SkinManager* skins = Game::Skins();
    const auto rarity = static_cast<std::size_t>(lockedData.rarity);
    if (lockImage && skins && rarity < skins->rarityLockSprite.size())
        lockImage->sprite = skins->rarityLockSprite[rarity];
    if (popup) popup->Show();
}

}  // namespace moo
