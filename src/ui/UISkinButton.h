#pragma once
// One entry of a skin list (cows, weapons, backgrounds): the unlocked button that selects the skin,
// the locked one, the rarity frames, the highlight of the selected skin and the coming-soon label.

#include "economy/ESkinRarity.h"
#include "platform/core/Component.h"

#include <string>

namespace moo {

class SceneObject;
class UIButton;
class UIImage;

class UISkinButton : public Component {
public:
    UIButton* buttonDefault = nullptr;
    UIButton* buttonLocked = nullptr;
    UIImage* selection = nullptr;
    std::string itemType = "Cows";
    std::string itemName = "StarterCow_Default";
    UIImage* lockImage = nullptr;
    UIImage* unlockImage = nullptr;
    ESkinRarity rarity = ESkinRarity::Common;
    SceneObject* comingSoonText = nullptr;
    int unlockOnLevel = -1;

    /// Shows the unlocked or the locked button; an unlock may also select the skin (Normal mode only).
    void SetUnlocked(bool value, bool canAutoSelect);
    void SetHighlighted(bool value);
    bool Highlighted() const;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace moo
