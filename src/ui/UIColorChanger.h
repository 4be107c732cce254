#pragma once
// Tints one image with the hub's menu colour, or with the gameplay colour of the chosen background,
// and follows every change.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace moo {

class UIGraphic;

class UIColorChanger : public Component {
public:
    bool isGameplay = false;
    Handle<UIGraphic> imageField;

    void ChangeColor(Color color);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace moo
