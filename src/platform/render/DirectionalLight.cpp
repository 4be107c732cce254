/*
 * Registers lights with their scene's RenderRegistry and turns the one it offers into a colour
 * multiplier for sprites.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/render/RenderRegistry.h"

namespace moo {

Color DirectionalLight::SceneLight(Scene& scene) {
    const auto* registry = scene.FindFacility<RenderRegistry>();
    const DirectionalLight* light = registry ? registry->Light() : nullptr;
    if (light == nullptr) return Color::White();
    const float k = light->intensity;
    // Alpha stays 1, so intensity changes brightness and not opacity; the channels are not clamped
    // here.
    return {light->color.r * k, light->color.g * k, light->color.b * k, 1.f};
}

void DirectionalLight::OnEnable() { GetScene().Facility<RenderRegistry>().Add(*this); }

void DirectionalLight::OnDisable() {
    if (auto* registry = GetScene().FindFacility<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace moo
