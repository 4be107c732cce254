#pragma once
// The skins in the scene, from content/economy/skins.json and the ability assets: the skin
// manager's cow, weapon and background lists, the renderers it dresses, the cow placed in the
// scene, and the two ability loaders.
//
// Scene set-up: AddAbilityLoaders(managerObject) among the game manager's children; once the
// player, the backdrop and the play field exist, Configure(skins, scene, player, backdrop).

#include "economy/SkinManager.h"
#include "economy/SkinsTuning.h"
#include "platform/core/Template.h"

namespace moo {

class Scene;
class SceneObject;

class SkinsBuilder {
public:
    /// A cow model of the skin: its art folder, tinted, with one or two weapon holders.
    static Template CowModel(const CowSkinTuning& cow);
    static SkinManager::PlayerData CowSkin(const CowSkinTuning& cow);
    /// A weapon with its model, its shot and a muzzle flash in its colour.
    static SkinManager::WeaponData WeaponSkin(const WeaponSkinTuning& weapon);
    static BackgroundData Background(const BackgroundSkinTuning& background);
    static void AddAbilityLoaders(SceneObject& managerObject);
    /// backdrop: the object with the "sky" and "ground" layers; the drifting clouds move under the sky.
    static void Configure(SkinManager& skins, Scene& scene, SceneObject& player, SceneObject& backdrop,
                          const SkinsTuning& tuning);
};

}  // namespace moo
