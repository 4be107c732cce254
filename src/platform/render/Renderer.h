#pragma once
// The base of everything drawn: sorting (named layer, then order, then depth), bounds,
// visibility to the main camera, materials (shared, or the object's own copies) and Draw.
// World renderers draw through the main camera in world units; screen-space renderers (UI
// canvases) draw afterwards, on top, in output pixels.
// Enabled renderers are listed in the scene's RenderRegistry; a subclass that overrides
// OnEnable or OnDisable calls Renderer's.

#include "platform/core/Component.h"
#include "platform/render/Bounds2D.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace moo {

class RenderContext;

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    /// Drawn after the world, in output pixels, without the camera or the light.
    bool screenSpace = false;

    /// Position of the sorting layer in SortingLayers::Names().
    int SortingLayerIndex() const;
    void SetSortingLayer(std::string layerName) { sortingLayerName = std::move(layerName); }

    /// The world-space box the renderer covers (a point at its position unless a subclass knows better).
    virtual Bounds2D Bounds() const;
    /// On, on an active object, and its bounds meet the main camera's view.
    bool IsVisible() const;
    virtual void Draw(RenderContext& context) = 0;
    /// Whether Draw would fill the whole output with opaque pixels, so that nothing drawn before
    /// it shows; asked of world renderers before a frame is cleared. False unless a subclass knows.
    virtual bool CoversOutput(const RenderContext& context) const;
    /// Rasterises what Draw may show later, hidden parts included, without drawing anything, so
    /// that a screen shown later costs nothing extra on its first frame. Nothing unless a subclass has hidden parts.
    virtual void Warm(RenderContext& context);

    /// The object's own copy of its first material, made from the shared one on first use.
    Material* GetMaterial();
    /// The object's own copies of all its materials.
    std::vector<Material*> GetMaterials();
    /// The first material as assigned, shared with other renderers (null when none).
    Material* SharedMaterial() const;
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    /// Assigns a shared material as the first one (dropping the object's own copy of it).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    /// Assigns materials that become this object's own (no copy is made).
    void SetMaterials(std::vector<std::shared_ptr<Material>> list);
    /// What Draw reads: the own copy if made, else the shared one; null when none.
    const Material* DrawMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }

    /// Order of registration, the last tie-breaker of sorting (stable frame to frame).
    std::uint64_t RegistrationSequence() const { return sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;

    std::vector<std::shared_ptr<Material>> materials;
    std::vector<bool> ownMaterial;
    mutable int cachedLayerIndex = -1;
    mutable int cachedLayerVersion = -1;
    mutable std::string cachedLayerName;
    std::uint64_t sequence = 0;
    int registryIndex = -1;
};

}  // namespace moo
