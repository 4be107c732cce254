/*
 * Subscribes one image to one of the hub's two colour signals, chosen by isGameplay, and copies
 * each colour received onto it.
 */
#include "ui/UIColorChanger.h"

#include "core/GameAccess.h"
#include "platform/ui/UIGraphic.h"
#include "ui/UIManager.h"

namespace moo {

void UIColorChanger::Awake() {
    UIManager* hub = Game::Interface();
    if (hub == nullptr) return;
    if (isGameplay)
        hub->RegisterOnGameplayColorChange(this, &UIColorChanger::ChangeColor);
    else
        hub->RegisterOnMenuColorChange(this, &UIColorChanger::ChangeColor);
}

void UIColorChanger::OnDestroy() {
    UIManager* hub = Game::Interface();
    if (hub == nullptr) return;
    // Must take the same branch as Awake, so isGameplay has to stay unchanged in between, or the
    // subscription is left behind.
    if (isGameplay)
        hub->UnregisterOnGameplayColorChange(this, &UIColorChanger::ChangeColor);
    else
        hub->UnregisterOnMenuColorChange(this, &UIColorChanger::ChangeColor);
}

void UIColorChanger::ChangeColor(Color color) {
    if (imageField) imageField->color = color;
}

}  // namespace moo
