/*
 * Hooks its own object's button at wake-up and reads the link only at the click, so a link
 * assigned later still counts.
 */
#include "ui/UILinkConnected.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/WebLink.h"

namespace moo {

void UILinkConnected::Awake() {
    if (auto* button = GetComponent<UIButton>()) button->onClick.Add(this, &UILinkConnected::ConnectedToLink);
}

void UILinkConnected::ConnectedToLink() { WebLink::Open(link); }

}  // namespace moo
