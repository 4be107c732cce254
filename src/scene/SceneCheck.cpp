/*
 * Looks through a built scene for things left empty and returns them as a list of "Object.field"
 * entries. MissingReferences hands one Checker to every step: first the required references of all
 * components, then the lists and values tested by hand. Nothing stops at the first gap except a
 * missing game manager, since the manual checks reach the other managers and the player through
 * it.
 */
#include "scene/SceneCheck.h"

#include "bonuses/BonusManager.h"
#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/SkinManager.h"
#include "economy/WalletManager.h"
#include "platform/core/Log.h"
#include "platform/core/Required.h"
#include "platform/core/Scene.h"
#include "player/PlayerShoot.h"

namespace moo {
namespace {

// Gathers the result of one run; entries keep the order of the checks, and an empty list means
// that every check passed.
class Checker {
public:
    // Need(false, "Player", "PlayerShoot") logs an error and adds "Player.PlayerShoot"; a present
    // item leaves no trace.
    void Need(bool present, const std::string& object, const char* field) {
        if (present) return;
        missing.push_back(object + "." + field);
        Log::Error("scene check: {} has no {}", object, field);
    }
    std::vector<std::string> missing;
};

/// Every required reference of every component, active or not.
void CheckRequiredReferences(Checker& c, const Scene& scene) {
    for (const Component* component : scene.FindObjectsOfType<Component>(true))
        for (const RequiredReference* reference : RequiredReference::Of(*component))
            c.Need(reference->IsSet(), component->Object().Name(), reference->FieldName());
}

/// What is not a reference: lists and values the scene must fill.
void CheckManager(Checker& c, const GameManager& m) {
    const std::string name = "GameManager";
    c.Need(m.GetBonusManager() != nullptr, name, "bonus");
    // An entry here can also mean a single template, as at least two are demanded.
    c.Need(m.spawnerTemplates.size() >= 2, name, "spawnerTemplates");
    c.Need(!m.bossTemplatesNormal.empty(), name, "bossTemplatesNormal");
    c.Need(!m.bossTemplatesEndless.empty(), name, "bossTemplatesEndless");
}

}  // namespace

std::vector<std::string> SceneCheck::MissingReferences(const Scene& scene) {
    Checker c;
    const GameManager* manager = scene.FindObjectOfType<GameManager>(true);
    c.Need(manager != nullptr, "Scene", "GameManager");
    // One entry is all the caller gets in this case, even if much more is absent.
    if (manager == nullptr) return c.missing;
    CheckRequiredReferences(c, scene);
    CheckManager(c, *manager);

    // The lists can only be read on a wallet that exists; a null one adds no entry here. The skin
    // manager and the player below are treated alike.
    if (const WalletManager* wallet = manager->GetWalletManager()) {
        c.Need(!wallet->dropPool.coinTypes.empty(), "WalletManager", "dropPool.coinTypes");
        c.Need(!wallet->dropPool.drops.empty(), "WalletManager", "dropPool.drops");
    }
    // A null bonus manager has already been reported by CheckManager, so only the size of its pool
    // is left to test.
    if (const BonusManager* bonus = manager->GetBonusManager())
        c.Need(bonus->AvaiableBonuses() > 0, "BonusManager", "avaiableBonuses");
    if (const SkinManager* skins = manager->GetSkinManager()) {
        const std::string name = "SkinManager";
        c.Need(!skins->playerModelsData.empty(), name, "playerModelsData");
        c.Need(!skins->weaponData.empty(), name, "weaponData");
        c.Need(!skins->backgroundData.empty(), name, "backgroundData");
        c.Need(!skins->spawnerModels.empty(), name, "spawnerModels");
    }
    if (const SceneObject* player = manager->Player()) {
        if (const auto* shoot = player->GetComponent<PlayerShoot>()) {
            c.Need(static_cast<bool>(shoot->projectileTemplate), "PlayerShoot", "projectileTemplate");
            c.Need(static_cast<bool>(shoot->piercingProjectile), "PlayerShoot", "piercingProjectile");
            c.Need(static_cast<bool>(shoot->explosionVFX), "PlayerShoot", "explosionVFX");
        } else {
            // A player without the component yields this one entry in place of three for its
            // templates.
            c.Need(false, "Player", "PlayerShoot");
        }
    }
    return c.missing;
}

}  // namespace moo
