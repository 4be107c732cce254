/*
 * Turns the skin tuning into the skin manager's cow, weapon and background lists, and connects
 * that manager to the scene objects the skins change. Models and muzzle flashes are kept as
 * templates whose lambdas run when an instance is built, so they hold copies of the tuning rather
 * than references. Configure needs the player, the backdrop and the clouds to exist, and has to
 * run before the skins screen is built, because that screen makes its buttons from these lists.
 */
#include "scene/SkinsBuilder.h"

#include "economy/AbilitiesManager.h"
#include "economy/AbilityAssets.h"
#include "economy/NewBehaviourScript.h"
#include "orbs/CloudsMovement.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerModel.h"
#include "player/WeaponKeeper.h"
#include "scene/PlayerBuilder.h"
#include "scene/PlayerEffects.h"

namespace moo {
namespace {

/// Half the gap between the two weapons of a cow that carries two.
constexpr float TwinMountOffset = 0.17f;

// Multiplies channel by channel, alpha included: red 0.5 under a tint with red 0.8 comes out as
// 0.4.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

Template SkinsBuilder::CowModel(const CowSkinTuning& cow) {
    const Template base = PlayerBuilder::CowModelTemplate(cow.art);
    return Template(
        cow.name + "_Model",
        [base, cow](SceneObject& root) {
            // The base model comes first, because the tint and the search for the weapon holder
            // work on the children it makes.
            base.Build(root);
            // The tint multiplies the colours the sprites already have, so the parts keep their
            // differences; white would change nothing and is skipped.
            if (cow.tint != Color::White())
                for (SpriteRenderer* sprite : root.GetComponentsInChildren<SpriteRenderer>(true))
                    sprite->color = Times(sprite->color, cow.tint);
            if (cow.weapons < 2) return;
            // Two holders side by side on the saddle plate.
            WeaponKeeper* first = root.GetComponentInChildren<WeaponKeeper>(true);
            if (first == nullptr) return;
            // The second holder hangs on the parent of the first, so both offsets are in the same
            // space and the two stand 0.34 apart around its middle.
            SceneObject& mount = *first->Object().Parent();
            first->Object().transform.SetLocalPosition({-TwinMountOffset, 0.f, 0.f});
            SceneObject* second = mount.CreateChild("WeaponKeeper2");
            second->transform.SetLocalPosition({TwinMountOffset, 0.f, 0.f});
            second->AddComponent<WeaponKeeper>();
        },
        base.Position());
}

SkinManager::PlayerData SkinsBuilder::CowSkin(const CowSkinTuning& cow) {
    SkinManager::PlayerData data;
    data.model = CowModel(cow);
    data.buttonSprite = cow.art + "/cow_full";
    data.rarity = cow.rarity;
    data.buttonColor = cow.tint;
    // A cow without an ability name gets null abilities, so code that reads them has to allow for
    // null. Weapons follow the same rule.
    data.abilities = cow.ability.empty() ? nullptr : AbilityAssets::Cow(cow.ability);
    return data;
}

SkinManager::WeaponData SkinsBuilder::WeaponSkin(const WeaponSkinTuning& weapon) {
    SkinManager::WeaponData data;
    data.model = PlayerBuilder::WeaponModelTemplate(weapon.art);
    data.buttonSprite = "weapon/" + weapon.art;
    data.projectileTemplate = PlayerBuilder::ProjectileTemplate(weapon.projectile, false);
    const Template flash = PlayerEffects::MuzzleFlashTemplate();
    // The flash colour replaces the colour of the sprites, where the tint of a cow multiplies it.
    data.muzzleFlashTemplate = Template("MuzzleFlash" + weapon.name, [flash, weapon](SceneObject& root) {
        flash.Build(root);
        for (SpriteRenderer* sprite : root.GetComponentsInChildren<SpriteRenderer>(true)) sprite->color = weapon.flash;
    });
    data.rarity = weapon.rarity;
    data.abilities = weapon.ability.empty() ? nullptr : AbilityAssets::Weapon(weapon.ability);
    return data;
}

BackgroundData SkinsBuilder::Background(const BackgroundSkinTuning& b) {
    BackgroundData data;
    data.name = b.name;
    data.backgroundSprite = b.art;
    data.UISprite = b.art + "/thumb";
    data.lightColor = b.light;
    data.upperFillerColor = b.upperFiller;
    data.lowerFillerColor = b.lowerFiller;
    data.cloudIndexes = b.clouds;
    data.colorUI = b.ui;
    // Each background has materials of its own, so that its saucers keep their colours.
    data.ufoData.domeMaterial = std::make_shared<Material>("SaucerDome" + b.name, "Dome");
    data.ufoData.domeMaterial->SetColor("_MainColor", b.dome);
    data.ufoData.shieldMaterial = std::make_shared<Material>("SaucerShield" + b.name, "Sprite");
    data.ufoData.shieldMaterial->SetColor("_MainColor", b.shield.WithAlpha(0.5f));
    data.ufoData.electricityColor = b.electricity;
    data.ufoData.spawnLightColor = b.spawnLight;
    return data;
}

void SkinsBuilder::AddAbilityLoaders(SceneObject& managerObject) {
    managerObject.CreateChild("Weapon Abilities")->AddComponent<AbilitiesManager>();
    managerObject.CreateChild("Cow Abilities")->AddComponent<NewBehaviourScript>();
}

void SkinsBuilder::Configure(SkinManager& skins, Scene& scene, SceneObject& player, SceneObject& backdrop,
                             const SkinsTuning& tuning) {
    // Clearing first keeps a list from holding its skins twice. The order of the tuning is kept
    // because a skin is known by its place: the skins screen picks by that index and compares it
    // with the stored one.
    skins.playerModelsData.clear();
    for (const CowSkinTuning& cow : tuning.cows) skins.playerModelsData.push_back(CowSkin(cow));
    skins.weaponData.clear();
    for (const WeaponSkinTuning& weapon : tuning.weapons) skins.weaponData.push_back(WeaponSkin(weapon));
    skins.backgroundData.clear();
    for (const BackgroundSkinTuning& background : tuning.backgrounds)
        skins.backgroundData.push_back(Background(background));
    // The locked and unlocked frames are listed in the same order of rarity, so that one index
    // fits both lists.
    skins.rarityLockSprite = {"ui/rarity_common_locked", "ui/rarity_rare_locked", "ui/rarity_epic_locked",
                              "ui/rarity_legendary_locked"};
    skins.rarityUnlockSprite = {"ui/rarity_common", "ui/rarity_rare", "ui/rarity_epic", "ui/rarity_legendary"};
    if (PlayerModel* placed = player.GetComponentInChildren<PlayerModel>(true))
        skins.currentPlayerModel = &placed->Object();

    SceneObject* sky = backdrop.Find("sky");
    SceneObject* ground = backdrop.Find("ground");
    // Without both layers the skin lists stay filled, but the renderers are not set and the clouds
    // keep their parents.
    if (sky == nullptr || ground == nullptr) return;
    skins.backgroundRenderer = sky->GetComponent<SpriteRenderer>();
    skins.groundRenderer = ground->GetComponent<SpriteRenderer>();
    // The clouds drift under the sky, whose first child holds them.
    SceneObject* clouds = sky->CreateChild("Clouds");
    for (CloudsMovement* cloud : scene.FindObjectsOfType<CloudsMovement>(true)) cloud->Object().SetParent(clouds);
}

}  // namespace moo
