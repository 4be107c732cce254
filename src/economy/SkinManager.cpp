/*
 * Carries out a choice of cow, weapon or background: checks the index, changes the scene, stores
 * the index if asked and passes the chosen entry on. The overloads with autosave do the work;
 * those with one argument always store, and for cow and weapon also raise the manager's event.
 * Weapons hang under the cow model, so a change of cow collects the weapon objects afresh and
 * applies the weapon again from the stored index. A weapon applied without being stored is
 * therefore lost at the next change of cow.
 */
#include "economy/SkinManager.h"

#include "core/GameManager.h"
#include "economy/PlayerPrefInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/StoredSettings.h"
#include "player/PlayerInvincibility.h"
#include "player/PlayerShoot.h"
#include "player/WeaponKeeper.h"

#include <algorithm>

namespace moo {
namespace {

// Cuts the ending only at the very end of the name: "Cow_Model" gives "Cow", "Cow_Model2" stays
// whole. The length test comes first because the unsigned subtraction would wrap for a name
// shorter than the ending.
std::string WithoutModelSuffix(const Template& model) {
    std::string name = model.Name();
    const std::string suffix = "_Model";
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    return name;
}

int Stored(std::string_view key, int fallback) { return StoredSettings::GetInt(key, fallback); }

void Store(std::string_view key, int index) {
    StoredSettings::SetInt(key, index);
    StoredSettings::Save();
}

GameManager* Manager() { return GameManager::Instance(); }

}  // namespace

std::string SkinManager::PlayerData::ToString() const { return WithoutModelSuffix(model); }
std::string SkinManager::WeaponData::ToString() const { return WithoutModelSuffix(model); }

// Wraps the stage into the list in both directions: with 3 models, stage 7 gives entry 1. Adding
// count before the second remainder handles negative stages, as -1 % 3 is -1 in C++ and becomes 2.
// An empty list gives an empty template and avoids a division by zero.
Template SkinManager::GetUFOModel(int stage) const {
    if (spawnerModels.empty()) return {};
    const auto count = static_cast<int>(spawnerModels.size());
    return spawnerModels[static_cast<std::size_t>(((stage % count) + count) % count)];
}

// Entry 0 must exist for the fallback to be valid, so the callers return on an empty list before
// they ask. With 3 entries, 2 comes back as it is, while 3 and -1 become 0.
int SkinManager::Checked(int index, std::size_t count, const char* list) {
    if (index >= 0 && static_cast<std::size_t>(index) < count) return index;
    Log::Error("skins: {} has no entry {}; using entry 0", list, index);
    return 0;
}

// The clouds are collected before ChangeBackground, which switches them by position. The weapon
// goes first onto the model placed in the scene; ChangePlayer then replaces that model and applies
// the weapon again. With an empty cow list ChangePlayer returns at once and the first weapon
// change is the one that stays.
void SkinManager::Start() {
    clouds.clear();
    if (SpriteRenderer* background = backgroundRenderer.Get(); background && background->Object().ChildCount() > 0) {
        SceneObject* container = background->Object().Child(0);
        // A cloud's position under the container is the number that cloudIndexes uses, so
        // reordering these children changes which clouds a background shows.
        for (std::size_t i = 0; i < container->ChildCount(); ++i) {
            SceneObject* cloud = container->Child(i);
            cloud->SetActive(false);
            clouds.emplace_back(cloud);
        }
    }
    UpdateWeaponKeepers();
    ChangeWeapon(Stored(PlayerPrefInfo::WeaponModelIndex, PlayerPrefInfo::WeaponDefaultIndex), false);
    ChangeBackground(Stored(PlayerPrefInfo::BackgroundIndex, PlayerPrefInfo::BackgroundDefaultIndex), false);
    ChangePlayer(Stored(PlayerPrefInfo::PlayerModelIndex, PlayerPrefInfo::PlayerDefaultIndex), false);
}

// Each slot starts as the holder's own object. ChangeWeapon puts the new weapon in its place and
// keeps it in the same slot, so later changes find it without a new search.
void SkinManager::UpdateWeaponKeepers() {
    currentWeapons.clear();
    if (SceneObject* model = currentPlayerModel.Get())
        for (WeaponKeeper* keeper : model->GetComponentsInChildren<WeaponKeeper>())
            currentWeapons.emplace_back(&keeper->Object());
}

void SkinManager::ChangeWeapon(int index) {
    ChangeWeapon(index, true);
    // Only this overload raises the event; Start and ChangePlayer use the one with autosave and so
    // apply a weapon without it.
    if (GameManager* manager = Manager(); manager && !manager->OnChangeWeapon.Empty()) manager->OnChangeWeapon.Invoke();
}

void SkinManager::ChangePlayer(int index) {
    ChangePlayer(index, true);
    if (GameManager* manager = Manager(); manager && !manager->OnChangeCowSkin.Empty())
        manager->OnChangeCowSkin.Invoke();
}

void SkinManager::ChangeBackground(int index) { ChangeBackground(index, true); }

void SkinManager::ChangeWeapon(int index, bool autosave) {
    if (weaponData.empty()) return;
    index = Checked(index, weaponData.size(), "the weapon list");
    const WeaponData& chosen = weaponData[static_cast<std::size_t>(index)];
    for (Handle<SceneObject>& slot : currentWeapons) {
        SceneObject* old = slot.Get();
        if (old == nullptr) continue;
        // The parent is read while the old object still exists, since the new weapon has to hang
        // at the same place.
        SceneObject* parent = old->Parent();
        GetScene().Destroy(old);
        slot = chosen.model ? GetScene().Instantiate(chosen.model, parent) : nullptr;
    }
    GameManager* manager = Manager();
    SceneObject* player = manager ? manager->Player() : nullptr;
    if (player) {
        if (auto* shoot = player->GetComponent<PlayerShoot>())
            shoot->ChangeProjectile(chosen.projectileTemplate, chosen.muzzleFlashTemplate);
        // The weapon objects under the cow model have just been replaced, so the model is handed
        // over again.
        if (auto* invincibility = player->GetComponent<PlayerInvincibility>(); invincibility && currentPlayerModel)
            invincibility->SetInvincibilityData(*currentPlayerModel);
    }
    if (autosave) Store(PlayerPrefInfo::WeaponModelIndex, index);
    if (manager) manager->SetCurrentWeaponData(chosen);
}

void SkinManager::ChangeBackground(int index, bool autosave) {
    if (backgroundData.empty()) return;
    index = Checked(index, backgroundData.size(), "the background list");
    const BackgroundData& chosen = backgroundData[static_cast<std::size_t>(index)];
    // This comparison must run before Store below, or the two indexes would always match on a
    // stored choice. At start the stored index itself comes in, so the event stays silent unless
    // Checked had to replace it.
    if (index != Stored(PlayerPrefInfo::BackgroundIndex, PlayerPrefInfo::BackgroundDefaultIndex))
        OnBackgroundPicked.Invoke(chosen.name);
    if (SpriteRenderer* background = backgroundRenderer.Get()) background->sprite = chosen.backgroundSprite + "/sky";
    if (SpriteRenderer* ground = groundRenderer.Get()) ground->sprite = chosen.backgroundSprite + "/ground";
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        const bool shown = std::find(chosen.cloudIndexes.begin(), chosen.cloudIndexes.end(), static_cast<int>(i)) !=
                           chosen.cloudIndexes.end();
        if (SceneObject* cloud = clouds[i].Get()) cloud->SetActive(shown);
    }
    GameManager* manager = Manager();
    if (manager)
        if (DirectionalLight* light = manager->GetDirectionalLight()) light->color = chosen.lightColor;
    if (SpriteRenderer* upper = upperFiller.Get()) upper->color = chosen.upperFillerColor;
    if (SpriteRenderer* lower = lowerFiller.Get()) lower->color = chosen.lowerFillerColor;
    // Set before OnBackgroundApplied, so that a listener calling UfoData() gets the new look.
    ufoData = chosen.ufoData;
    if (autosave) Store(PlayerPrefInfo::BackgroundIndex, index);
    OnBackgroundApplied.Invoke(chosen);
}

void SkinManager::ChangePlayer(int index, bool autosave) {
    if (playerModelsData.empty()) return;
    index = Checked(index, playerModelsData.size(), "the cow list");
    const PlayerData& chosen = playerModelsData[static_cast<std::size_t>(index)];
    GameManager* manager = Manager();
    SceneObject* player = manager ? manager->Player() : nullptr;
    if (SceneObject* old = currentPlayerModel.Get()) GetScene().Destroy(old);
    // Without a player or a model the handle becomes null, and UpdateWeaponKeepers then leaves the
    // weapon list empty.
    currentPlayerModel = player && chosen.model ? GetScene().Instantiate(chosen.model, player) : nullptr;
    UpdateWeaponKeepers();
    // Storing here also corrects a bad setting: a stored index beyond the list is applied as 0 and
    // written back as 0.
    ChangeWeapon(Stored(PlayerPrefInfo::WeaponModelIndex, PlayerPrefInfo::WeaponDefaultIndex), true);
    // ChangeWeapon has done this already when there are weapons to choose from; with an empty
    // weapon list it returns early, and this call alone passes on the new model.
    if (player && currentPlayerModel)
        if (auto* invincibility = player->GetComponent<PlayerInvincibility>())
            invincibility->SetInvincibilityData(*currentPlayerModel);
    if (autosave) Store(PlayerPrefInfo::PlayerModelIndex, index);
    if (manager) manager->SetCurrentCowData(chosen);
}

}  // namespace moo
