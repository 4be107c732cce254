/*
 * Lets the base class write the version first, then starts a coroutine that disables the text, not
 * the object, after ShownSeconds.
 */
#include "tools/UIVersion.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIText.h"

namespace moo {

void UIVersion::Awake() {
    VersionWriter::Awake();
    StartCoroutine(CoHide());
}

Routine UIVersion::CoHide() {
    co_await WaitSeconds{ShownSeconds};
    if (UIText* text = GetComponent<UIText>()) text->SetEnabled(false);
}

}  // namespace moo
