/*
 * Registers with one of the hub's two colour events, chosen by a flag, and copies each reported
 * colour to the image until the component is destroyed.
 */
#include "ui/UIColorChanger.h"

#include "core/GameManager.h"
#include "platform/ui/UIGraphic.h"
#include "ui/UIManager.h"

namespace moo {
namespace {

UIManager* Hub() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GetUIManager() : nullptr;
}

}  // namespace

void UIColorChanger::Awake() {
    UIManager* hub = Hub();
    if (hub == nullptr) return;
    if (isGameplay)
        hub->RegisterOnGameplayColorChange(this, &UIColorChanger::ChangeColor);
    else
        hub->RegisterOnMenuColorChange(this, &UIColorChanger::ChangeColor);
}

void UIColorChanger::OnDestroy() {
    UIManager* hub = Hub();
    if (hub == nullptr) return;
    // The flag must still hold the value it had in Awake, or the removal would go to the other
    // event and leave the registration behind.
    if (isGameplay)
        hub->UnregisterOnGameplayColorChange(this, &UIColorChanger::ChangeColor);
    else
        hub->UnregisterOnMenuColorChange(this, &UIColorChanger::ChangeColor);
}

void UIColorChanger::ChangeColor(Color color) {
    if (imageField) imageField->color = color;
}

}  // namespace moo
