/*
 * Start hooks one sound to whichever of the two controls the object carries, a button, a toggle or
 * both.
 */
#include "ui/UIButtonPlayOnClick.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIToggle.h"

namespace moo {

void UIButtonPlayOnClick::Start() {
    if (auto* button = GetComponent<UIButton>()) button->onClick.Add(this, &UIButtonPlayOnClick::Play);
    if (auto* toggle = GetComponent<UIToggle>()) toggle->onValueChanged.Add(this, &UIButtonPlayOnClick::PlayToggled);
}

void UIButtonPlayOnClick::Play() {
    // The source is looked up on each click, and an object without one stays silent.
    if (auto* source = GetComponent<AudioSource>()) source->Play();
}

}  // namespace moo
