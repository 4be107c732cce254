/*
 * Resolves a renderer's sorting layer, tests the renderer against the main camera and manages its
 * material list. Two parallel vectors carry that list: materials holds the pointers, ownMaterial
 * tells which of them belong to this object alone. The Get methods clone shared entries before
 * handing them out, while the Set methods replace pointers and flags together. OnEnable and
 * OnDisable enter the object in the scene's RenderRegistry and take it out.
 */
#include "platform/render/Renderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"

namespace moo {

int Renderer::SortingLayerIndex() const {
    // sortingLayerName is public and can be assigned without a call, so the name is compared as
    // well as the version of the layer list; a change in either forces a new lookup.
    if (cachedLayerVersion != SortingLayers::Version() || cachedLayerName != sortingLayerName) {
        cachedLayerIndex = SortingLayers::IndexOf(sortingLayerName);
        cachedLayerName = sortingLayerName;
        cachedLayerVersion = SortingLayers::Version();
    }
    return cachedLayerIndex;
}

Bounds2D Renderer::Bounds() const { return {GetTransform().Position().XY(), {0.f, 0.f}}; }

bool Renderer::CoversOutput(const RenderContext&) const { return false; }

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    if (screenSpace) return true;
    const Camera* camera = Camera::Main(GetScene());
    return camera != nullptr && camera->Sees(Bounds());
}

void Renderer::Warm(RenderContext&) {}

Material* Renderer::GetMaterial() {
    if (materials.empty()) {
        materials.push_back(std::make_shared<Material>(Name() + " (Instance)"));
        ownMaterial.push_back(true);
    } else if (!ownMaterial.front()) {
        // The clone replaces the shared pointer in this list only, so other holders keep the
        // original, and the flag prevents a second clone on the next call.
        materials.front() = materials.front()->Clone();
        ownMaterial.front() = true;
    }
    return materials.front().get();
}

std::vector<Material*> Renderer::GetMaterials() {
    if (materials.empty()) GetMaterial();
    std::vector<Material*> out;
    out.reserve(materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (!ownMaterial[i]) {
            materials[i] = materials[i]->Clone();
            ownMaterial[i] = true;
        }
        out.push_back(materials[i].get());
    }
    return out;
}

Material* Renderer::SharedMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (!material) return;
    if (materials.empty()) {
        materials.push_back(std::move(material));
        ownMaterial.push_back(false);
    } else {
        materials.front() = std::move(material);
        ownMaterial.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    // Nulls go first, so that the flags are sized to the final list and GetMaterials can clone any
    // entry without a check.
    std::erase(list, nullptr);
    materials = std::move(list);
    ownMaterial.assign(materials.size(), false);
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    std::erase(list, nullptr);
    materials = std::move(list);
    ownMaterial.assign(materials.size(), true);
}

void Renderer::OnEnable() { GetScene().Facility<RenderRegistry>().Add(*this); }

void Renderer::OnDisable() {
    if (auto* registry = GetScene().FindFacility<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace moo
