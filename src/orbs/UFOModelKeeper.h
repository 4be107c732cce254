#pragma once
// Holds the saucer's model and dresses it with the background's look; a player who touches the
// saucer dies in the colour of its dome.

#include "orbs/IDamager.h"
#include "orbs/UFOAestheticData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace moo {

class ParticleSystem;
class Renderer;
class SceneObject;
class SkeletonEffect;

class UFOModelKeeper : public Component, public IDamager {
public:
    /// The spawn light, tinted with the look's spawn-light colour.
    Handle<SkeletonEffect> spawnEffectSkeleton;
    /// Rendered with the look's shield material.
    std::vector<Handle<ParticleSystem>> shieldParticleSystems;
    /// Marks the dome material among the model's materials.
    std::string domeShader = "Dome";
    /// A model of the saucer's own (the bosses'): it is dressed instead of a placed one, which is removed.
    Handle<SceneObject> ownModel;

    /// Dresses a freshly placed model (null: no model was placed). Runs before the spawner first runs,
    /// which takes its renderer from here.
    void Apply(const UFOAestheticData& aesthetic, SceneObject* model);
    /// The model's main renderer (its hull).
    Renderer* GetRenderer() const { return ufoRenderer.Get(); }
    Color GetDamageColor() const override { return domeColor; }

private:
    Color domeColor = Color::White();
    int matColorID = 0;
    Handle<Renderer> ufoRenderer;
};

}  // namespace moo
