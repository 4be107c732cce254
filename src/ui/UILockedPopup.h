#pragma once
// The popup of a locked skin: its picture and rarity, the goal still to reach, or, when the item
// is for sale, its price button, which pays, unlocks the item and closes the popup.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

struct LockedData;
class UIImage;
class UIInteractableBuyButton;
class UIPanel;
class UIText;

class UILockedPopup : public Component {
public:
    Handle<UIInteractableBuyButton> interactableButton;
    Handle<UIText> descriptionField;
    Handle<UIImage> backgroundImage;
    Handle<UIText> itemDescriptionText;
    Handle<UIImage> lockImage;

    void ShowPopup(const LockedData& lockedData);
    UIPanel* Popup() const { return popup; }

protected:
    void Awake() override;

private:
    UIPanel* popup = nullptr;
};

}  // namespace moo
