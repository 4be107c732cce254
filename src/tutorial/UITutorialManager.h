#pragma once
// Connects every overlay under its container to the tutorial manager when it first runs.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace moo {

class UITutorialManager : public Component {
public:
    /// The parent of the overlay panels; each direct child carries a UITutorialComponent.
    Handle<SceneObject> uiComponentContainer;

protected:
    void Start() override;
};

}  // namespace moo
