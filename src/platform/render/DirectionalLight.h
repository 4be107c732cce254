#pragma once
// The scene's main light: its colour (times its intensity) multiplies every world sprite.
// The interface is not lit.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace moo {

class DirectionalLight : public Component {
public:
    Color color = Color::White();
    float intensity = 1.f;

    /// The light that world renderers of this scene receive: white when the scene has no light on.
    static Color SceneLight(Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace moo
