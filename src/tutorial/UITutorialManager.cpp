/*
 * Start walks the direct children of the container and calls Init on each overlay component it
 * finds, which hooks that overlay to the tutorial manager; a child without one is logged and
 * skipped.
 */
#include "tutorial/UITutorialManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tutorial/UITutorialComponent.h"

namespace moo {

void UITutorialManager::Start() {
    SceneObject* container = uiComponentContainer.Get();
    if (container == nullptr) return;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        SceneObject* child = container->Child(i);
        if (auto* overlay = child->GetComponent<UITutorialComponent>())
            overlay->Init();
        else
            Log::Warning("tutorial overlays: \"{}\" has no overlay component", child->Name());
    }
}

}  // namespace moo
