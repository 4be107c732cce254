/*
 * Switches a menu entry between locked and open, moving its button, caption colours and two object
 * lists together from one flag.
 */
#include "ui/UILockedEntry.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace moo {

void UILockedEntry::SetLocked(bool value) {
    // The open colours are the captions' own, read before the first dimming.
    if (openColors.size() != captions.size()) {
        openColors.clear();
        // A null caption still takes a slot, so that openColors[i] stays the colour of
        // captions[i].
        for (const UIText* caption : captions) openColors.push_back(caption ? caption->color : Color::White());
    }
    locked = value;
    if (button) button->interactable = !value;
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (captions[i]) captions[i]->color = value ? dimmed.WithAlpha(openColors[i].a) : openColors[i];
    for (SceneObject* o : lockedOnly)
        if (o) o->SetActive(value);
    for (SceneObject* o : openOnly)
        if (o) o->SetActive(!value);
}

}  // namespace moo
