#pragma once
// The popup of a locked skin: its picture and rarity, the goal still to reach, or, when the item
// is for sale, its price button, which pays, unlocks the item and closes the popup.

#include "platform/core/Component.h"

namespace moo {

struct LockedData;
class UIImage;
class UIInteractableBuyButton;
class UIPanel;
class UIText;

class UILockedPopup : public Component {
public:
    UIInteractableBuyButton* interactableButton = nullptr;
    UIText* descriptionField = nullptr;
    UIImage* backgroundImage = nullptr;
    UIText* itemDescriptionText = nullptr;
    UIImage* lockImage = nullptr;

    void ShowPopup(const LockedData& lockedData);
    UIPanel* Popup() const { return popup; }

protected:
    void Awake() override;

private:
    UIPanel* popup = nullptr;
};

}  // namespace moo
