/*
 * Links the panel's visibility inversely to the component's enabled state: enabling hides it and
 * disabling shows it.
 */
#include "ui/UICounterVisualization.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIPanel.h"

namespace moo {

void UICounterVisualization::Awake() {
    // Found before the base Awake runs, so the panel is known if that call switches this component
    // on or off.
    element = Object().GetComponentInChildren<UIPanel>(true);
    GameStateBehaviour::Awake();
}

void UICounterVisualization::OnEnable() {
    if (element) element->Hide();
}

void UICounterVisualization::OnDisable() {
    if (element) element->Show();
}

}  // namespace moo
