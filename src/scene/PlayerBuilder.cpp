#include "scene/PlayerBuilder.h"

#include "core/GameManager.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SimpleAnimation.h"
#include "player/InputManager.h"
#include "player/LostOnCollision.h"
#include "player/PlayerInvincibility.h"
#include "player/PlayerModel.h"
#include "player/PlayerMovement.h"
#include "player/PlayerReset.h"
#include "player/PlayerShoot.h"
#include "player/Projectile.h"
#include "player/WeaponKeeper.h"
#include "presentation/OnShopSwapAnimator.h"
#include "scene/AnimationTracks.h"
#include "scene/ArtAnchors.h"
#include "scene/CowAnimation.h"
#include "scene/CowRig.h"
#include "scene/CowShopAnimation.h"
#include "scene/PlayerEffects.h"
#include "scene/SpriteParts.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace moo {
namespace {

const Vector3 PlayerStart{0.f, -3.9f, 0.f};

/// The first muzzle of a weapon, in weapon space (origin at the mount, up is -y).
Vector2 FirstMuzzle(const std::string& weapon) {
    // The fallback lets a weapon without muzzle anchors still shoot, from a point 110 art units
    // above its mount.
    const std::vector<Vector2> muzzles = ArtAnchors::Get().Points("weapon." + weapon + ".muzzles");
    return muzzles.empty() ? Vector2{0.f, -110.f} : muzzles.front();
}

/// A named physics layer; the default layer (and a log line) when the scene has not named it.
int LayerNamed(const char* name) {
    const int layer = Layers::NameToLayer(name);
    if (layer >= 0) return layer;
    Log::Error("player: no physics layer named '{}'; using the default layer", name);
    return Layers::Default;
}

// The far legs are the near ones moved back and darkened; the right ear is the left one mirrored.
constexpr Vector2 FarLegOffset{16.f, -3.f};
// About 0.75 on each colour channel, so a far leg reuses the near leg's art at three quarters of
// its brightness.
constexpr float FarLegShade = 191.f / 255.f;
constexpr float EarMirrorX = 190.f;

// Every call makes a new material. A cow model calls it once and gives the result to all its
// parts, so one change of the dissolve value reaches the whole cow; a weapon model has a material
// of its own.
std::shared_ptr<Material> CowSkinMaterial() {
    auto material = std::make_shared<Material>("CowSkin");
    material->SetFloat("_DissolvePower", LostOnCollision::MinDissolvePower);
    material->SetColor("_DissolveColor", {1.f, 0.55f, 0.15f, 1.f});
    material->SetColor("_FresnelColor", Color::Clear());
    return material;
}

// Lives until the program ends, because the weapon data keeps only a pointer to it. Each call
// returns the same object, so a change to it lasts across scenes.
WeaponAbilitiesComponent& DefaultWeaponAbilities() {
    // All curves at 0: the weapon adds its base damage of 1 and nothing else; no level to buy.
    static WeaponAbilitiesComponent abilities;
    return abilities;
}

CowAbilitiesComponent& DefaultCowAbilities() {
    static CowAbilitiesComponent abilities;
    return abilities;
}

}  // namespace

void PlayerBuilder::ConfigureCollisions() {
    const int invulnerable = Layers::NameToLayer("InvulnerablePlayer");
    const int projectile = Layers::NameToLayer("Projectile");
    const int orb = Layers::NameToLayer("Orb");
    const int saucer = Layers::NameToLayer("Saucer");
    // All or nothing: with one layer missing, no pair is changed.
    if (invulnerable < 0 || projectile < 0 || orb < 0 || saucer < 0) {
        Log::Error("player collisions: the layers InvulnerablePlayer, Projectile, Orb and Saucer must be named first");
        return;
    }
    // Only these two pairs are dropped, so an invulnerable cow still meets the other layers as
    // before. In the loop below the last argument is the ignore flag: it is true for every layer
    // except orb and saucer, and for those two it is false, which switches the collision on even
    // if it was off earlier.
    Physics2D::IgnoreLayerCollision(invulnerable, orb);
    Physics2D::IgnoreLayerCollision(invulnerable, saucer);
    // Shots pass through coins, walls and the cow; they only hit what they can hurt.
    for (int layer = 0; layer < Layers::Count; ++layer)
        Physics2D::IgnoreLayerCollision(projectile, layer, layer != orb && layer != saucer);
}

Template PlayerBuilder::CowModelTemplate(const std::string& skinFolder) {
    std::string name = skinFolder;
    // Only the object name changes: a folder "cow/red" gives "cow_red_Model", while the art is
    // still loaded through the path with its slash.
    std::replace(name.begin(), name.end(), '/', '_');
    return Template(
        name + "_Model",
        [skinFolder](SceneObject& root) {
            const CowRig& rig = CowRig::Get();
            // The model's zero point lies on the ground line, straight below the weapon mount. All
            // parts of the root and of Upper are measured from it, so a different origin would
            // shift the whole cow against its weapon and muzzle.
            const Vector2 origin{rig.weaponMount.x, rig.groundY};
            const auto skin = CowSkinMaterial();
            auto look = [&](const char* part, int order, Color color = Color::White(), bool flip = false) {
                return SpriteLook{skinFolder + "/" + part, "Player", order, color, flip, skin};
            };
            const Color shade{FarLegShade, FarLegShade, FarLegShade, 1.f};

            root.AddComponent<PlayerModel>();
            // Back to front: tail, far legs, near legs, body, weapon, ears, head, eyelids.
            AddPart(root, origin, "LegBackFar", rig.legBack.Shifted(FarLegOffset), look("leg_back", 2, shade));
            AddPart(root, origin, "LegFrontFar", rig.legFront.Shifted(FarLegOffset), look("leg_front", 3, shade));
            AddPart(root, origin, "LegBack", rig.legBack, look("leg_back", 4));
            AddPart(root, origin, "LegFront", rig.legFront, look("leg_front", 5));
            // The legs stay on the root, and all else goes below this node, so that the upper body
            // can move as one while the feet stand still. Layering does not depend on this tree:
            // the tail is a child here but with order 1 it is drawn behind the legs.
            SceneObject* upper = root.CreateChild("Upper");
            AddPart(*upper, origin, "Tail", rig.tail, look("tail", 1));
            AddPart(*upper, origin, "Body", rig.body, look("body", 6));
            // Stays empty in this template; a weapon model is put below the keeper later. The
            // weapon draws with order 7, the gap left between the body at 6 and the first ear at
            // 8.
            SceneObject* mount = upper->CreateChild("WeaponMount");
            mount->transform.SetLocalPosition(rig.ToModel(rig.weaponMount));
            mount->CreateChild("WeaponKeeper")->AddComponent<WeaponKeeper>();
            AddPart(*upper, origin, "Ear", rig.ear, look("ear", 8));
            AddPart(*upper, origin, "EarMirror", rig.ear.Mirrored(EarMirrorX), look("ear", 9, Color::White(), true));
            SceneObject* head = AddPart(*upper, origin, "Head", rig.head, look("head", 10));
            // Uses the head's own box, measured from the head's pivot, so the eyelids cover the
            // face exactly. As a child of the head they follow its movements.
            SceneObject* blink = AddPart(*head, rig.head.pivot, "Blink", rig.head, look("blink", 11));
            // Eyelids: shown for about 0.12 s every few seconds.
            blink->AddComponent<SimpleAnimation>([](SimpleAnimation& a) {
                // Over 3.2 s, the lids are visible from about 1.93 s to 2.04 s. The paired keys,
                // such as 0.6 and 0.602, are only 6.4 ms apart, so the lids snap on and off and do
                // not fade.
                a.clip = {
                    "Blink",
                    3.2f,
                    true,
                    {Keys("", EAnimatedProperty::Alpha,
                          {{0.f, 0.f}, {0.6f, 0.f}, {0.602f, 1.f}, {0.638f, 1.f}, {0.64f, 0.f}, {1.f, 0.f}}, true)}};
                a.playAutomatically = true;
            });
            root.AddComponent<Animator>([](Animator& a) { a.controller = CowAnimation::Controller(); });
            root.AddComponent<OnShopSwapAnimator>([](OnShopSwapAnimator& s) {
                s.SetRunInPhases(EGameState::MainMenu);
                s.shopController = CowShopAnimation::Controller();
            });
        },
        Vector3{0.f, -FeetBelowPosition, 0.f});
}

Template PlayerBuilder::WeaponModelTemplate(const std::string& weapon) {
    return Template(weapon + "_Model", [weapon](SceneObject& root) {
        // The fallback box reaches from 116 above the mount to 6 below it, which puts the fallback
        // muzzle of FirstMuzzle, at 110 above, just inside its upper end.
        const ArtRect box = ArtAnchors::Get().Rect("weapon." + weapon + ".viewBox", {-30, -116, 60, 122});
        // Drawn over the body, under the ears (weapon space is cow space moved to the mount).
        AddSprite(root, {"weapon/" + weapon, "Player", 7, Color::White(), false, CowSkinMaterial()}, box, {0.f, 0.f});
    });
}

Template PlayerBuilder::ProjectileTemplate(const std::string& art, bool piercing) {
    return Template(piercing ? "PiercingShot" : "Shot", [art, piercing](SceneObject& root) {
        root.SetLayer(LayerNamed("Projectile"));
        const ArtRect box = ArtAnchors::Get().Rect("projectile." + art + ".viewBox", {-22, -32, 44, 64});
        // A moving trigger needs a simulated body to touch kinematic and static ones too.
        root.AddComponent<Rigidbody2D>([](Rigidbody2D& b) {
            b.SetGravityScale(0.f);
            b.SetFreezeRotation(true);
        });
        root.AddComponent<BoxCollider2D>([box](BoxCollider2D& c) {
            c.SetIsTrigger(true);
            c.SetSize({box.w * CowArtUnit * 0.8f, box.h * CowArtUnit * 0.9f});
        });
        root.AddComponent<Projectile>([piercing](Projectile& p) { p.destroyOnCollision = !piercing; });
        root.AddComponent<AudioSource>([](AudioSource& s) {
            s.clip = AudioLibrary::Get("shot");
            s.group = AudioMixer::Main().FindGroup("SFX");
            s.panByPlace = true;
        });
        // Under the orbs, so that a shot seems to strike their surface.
        AddSprite(*root.CreateChild("Sprite"), {"projectile/" + art, "Orbs", -10, Color::White(), false, nullptr}, box,
                  {0.f, 0.f});
    });
}

SkinManager::PlayerData PlayerBuilder::DefaultCowData() {
    SkinManager::PlayerData data;
    data.model = CowModelTemplate("cow");
    data.buttonSprite = "cow/cow_full";
    data.abilities = &DefaultCowAbilities();
    return data;
}

// Holds the normal shot only. The piercing shot is not part of this record, and Build gives it to
// the shooter directly.
SkinManager::WeaponData PlayerBuilder::DefaultWeaponData() {
    SkinManager::WeaponData data;
    data.model = WeaponModelTemplate("blaster");
    data.buttonSprite = "weapon/blaster";
    data.projectileTemplate = ProjectileTemplate("shot_normal", false);
    data.muzzleFlashTemplate = PlayerEffects::MuzzleFlashTemplate();
    data.abilities = &DefaultWeaponAbilities();
    return data;
}

SceneObject* PlayerBuilder::Build(Scene& scene, GameManager& manager) {
    scene.CreateObject("InputManager")->AddComponent<InputManager>();

    const SkinManager::PlayerData cow = DefaultCowData();
    const SkinManager::WeaponData weapon = DefaultWeaponData();
    manager.SetCurrentCowData(cow);
    manager.SetCurrentWeaponData(weapon);

    SceneObject* player = scene.CreateObject("Player");
    player->SetTag("Player");
    player->SetLayer(LayerNamed("Player"));
    player->transform.SetPosition(PlayerStart);

    // The cow as the skin manager would dress it: the model first among the children, the
    // weapon at each of its mounts.
    SceneObject* model = scene.Instantiate(cow.model, player);
    for (WeaponKeeper* keeper : model->GetComponentsInChildren<WeaponKeeper>())
        scene.Instantiate(weapon.model, &keeper->Object());

    const CowRig& rig = CowRig::Get();
    const Vector2 muzzleInWeapon = FirstMuzzle("blaster");
    SceneObject* muzzle = player->CreateChild("Muzzle");
    muzzle->transform.SetLocalPosition(rig.ToModel(rig.weaponMount + muzzleInWeapon) +
                                       Vector3{0.f, -FeetBelowPosition, 0.f});
    scene.Instantiate(weapon.muzzleFlashTemplate, muzzle);
    muzzle->SetActive(false);

    ParticleSystem* dust = PlayerEffects::AddDust(*player);
    SceneObject* shield = PlayerEffects::AddShield(*player, LayerNamed("Player"));

    player->AddComponent<Rigidbody2D>([](Rigidbody2D& b) { b.SetBodyType(ERigidbodyType2D::Kinematic); });
    // The body and head, a little inside the outline so that grazes stay fair.
    player->AddComponent<BoxCollider2D>([](BoxCollider2D& c) {
        c.SetSize({0.9f, 0.75f});
        c.SetOffset({0.08f, 0.02f});
    });
    player->AddComponent<PlayerMovement>([dust](PlayerMovement& m) { m.dustParticle = dust; });
    player->AddComponent<PlayerShoot>([&](PlayerShoot& s) {
        // The shortest cooldown follows the per-beam limit, as the shooter's configuration rule has it.
        s.minCooldown = 1.f / static_cast<float>(s.maxBPSEachBeam);
        s.projectileTemplate = weapon.projectileTemplate;
        s.piercingProjectile = ProjectileTemplate("shot_piercing", true);
        s.explosionVFX = PlayerEffects::ExplosionTemplate();
        s.muzzle = muzzle;
    });
    auto* invincibility = player->AddComponent<PlayerInvincibility>([shield](PlayerInvincibility& i) {
        i.invincibilityParticle = shield;
        // A pause or a tutorial card holds the level still; the shield and the blinking wait with it
        // on scaled time and end only with the level.
        i.SetRunInPhases(EGameState::Gameplay | EGameState::Pause | EGameState::Tutorial);
    });
    invincibility->SetInvincibilityData(*model);
    player->AddComponent<LostOnCollision>();
    player->AddComponent<PlayerReset>();
    return player;
}

}  // namespace moo
