#pragma once
// A material: named float and colour properties read by our own draw routines.
//   "_MainColor"      tint multiplied into the art (default white)
//   "_DissolvePower"  -1 fully visible .. 1 fully gone, holes eaten by noise (default -1)
//   "_DissolveColor"  the glowing edge of those holes
//   "_FresnelColor"   a rim glow around the art's outline; alpha 0 is none (default transparent)
// Renderers share a material until one asks for its own copy (Renderer::GetMaterial).

#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace moo {

class Material {
public:
    std::string name;
    /// The family of look this material belongs to; game code matches materials by it.
    std::string shader = "Sprite";

    Material() = default;
    explicit Material(std::string materialName, std::string shaderName = "Sprite")
        : name(std::move(materialName)), shader(std::move(shaderName)) {}

    /// A stable number for a property name, for code that sets a property every frame.
    static int PropertyToID(std::string_view property);

    bool HasProperty(int id) const;
    float GetFloat(int id) const;
    void SetFloat(int id, float value);
    Color GetColor(int id) const;
    void SetColor(int id, Color value);
    bool HasProperty(std::string_view property) const { return HasProperty(PropertyToID(property)); }
    float GetFloat(std::string_view property) const { return GetFloat(PropertyToID(property)); }
    void SetFloat(std::string_view property, float value) { SetFloat(PropertyToID(property), value); }
    Color GetColor(std::string_view property) const { return GetColor(PropertyToID(property)); }
    void SetColor(std::string_view property, Color value) { SetColor(PropertyToID(property), value); }

    /// A separate copy with the same values.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // Read by draw routines each frame; plain fields so the lookups cost nothing.
    Color MainColor() const { return mainColor; }
    float DissolvePower() const { return dissolvePower; }
    Color DissolveColor() const { return dissolveColor; }
    Color FresnelColor() const { return fresnelColor; }

private:
    Color mainColor = Color::White();
    float dissolvePower = -1.f;
    Color dissolveColor{1.f, 0.5f, 0.1f, 1.f};
    Color fresnelColor = Color::Clear();
    std::vector<std::pair<int, float>> floats;
    std::vector<std::pair<int, Color>> colors;
};

}  // namespace moo
