/*
 * Applies one look to the saucer in a single pass: it settles which model to use, finds its hull
 * renderer, then colours the dome, electricity, shields and spawn light. The shields and the light
 * are dressed even when there is no model. The renderer and the dome colour are kept for the
 * getters.
 */
#include "orbs/UFOModelKeeper.h"

#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkeletonEffect.h"

namespace moo {
namespace {

/// Swaps the first material of that shader among the model's renderers for a copy of the look's.
void ReplaceDome(SceneObject& model, const std::string& shader, const Material& dome) {
    // Only the first match is replaced. The clone gives this model a material of its own, so later
    // changes to it do not reach the look's. Returning at once matters, since the list being
    // walked has just been moved away.
    for (Renderer* renderer : model.GetComponentsInChildren<Renderer>(true)) {
        std::vector<std::shared_ptr<Material>> list = renderer->SharedMaterials();
        for (auto& material : list) {
            if (!material || material->shader != shader) continue;
            material = dome.Clone();
            renderer->SetMaterials(std::move(list));
            return;
        }
    }
}

}  // namespace

void UFOModelKeeper::Apply(const UFOAestheticData& aesthetic, SceneObject* model) {
    matColorID = Material::PropertyToID("_MainColor");
    // A model of its own wins over the placed one, which is destroyed unless both are the same
    // object.
    if (SceneObject* own = ownModel.Get()) {
        if (model != nullptr && model != own) GetScene().Destroy(model);
        model = own;
    }
    if (model != nullptr) {
        // The hull comes first in a model.
        ufoRenderer = model->GetComponentInChildren<Renderer>(true);
        if (aesthetic.domeMaterial) ReplaceDome(*model, domeShader, *aesthetic.domeMaterial);
        if (ParticleSystem* electricity = model->GetComponentInChildren<ParticleSystem>(true))
            electricity->SetStartColor(aesthetic.electricityColor);
    }
    // Unlike the dome, the shields share the look's material itself, so a change to it shows on
    // all of them.
    for (const auto& handle : shieldParticleSystems)
        if (ParticleSystem* shield = handle.Get(); shield && aesthetic.shieldMaterial)
            shield->SetSharedMaterial(aesthetic.shieldMaterial);
    if (SkeletonEffect* light = spawnEffectSkeleton.Get()) light->SetColor(aesthetic.spawnLightColor);
    if (aesthetic.domeMaterial) domeColor = aesthetic.domeMaterial->GetColor(matColorID);
}

}  // namespace moo
