#include "scene/PlayerBuilder.h"

#include "core/GameManager.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SimpleAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "player/InputManager.h"
#include "player/LostOnCollision.h"
#include "player/OnPlayerWalkCycle.h"
#include "player/PlayerInvincibility.h"
#include "player/PlayerModel.h"
#include "player/PlayerMovement.h"
#include "player/PlayerReset.h"
#include "player/PlayerShoot.h"
#include "player/Projectile.h"
#include "player/ShieldCollision.h"
#include "player/WeaponKeeper.h"
#include "player/WorldPositionZ.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>

namespace moo {
namespace {

// Art is drawn in its own units (the cow is 272 wide); this many make one world unit.
constexpr float ArtUnitsPerWorldUnit = 200.f;
constexpr float K = 1.f / ArtUnitsPerWorldUnit;
const Vector3 PlayerStart{0.f, -3.9f, 0.f};

struct ArtRect {
    float x = 0.f;
    float y = 0.f;
    float w = 1.f;
    float h = 1.f;
};

struct CowPart {
    ArtRect rect;
    Vector2 pivot;
};

// ---- content/art/anchors.json ----

const nlohmann::json& Anchors() {
    static const nlohmann::json anchors = [] {
        const auto path = Paths::Content("art/anchors.json");
        std::ifstream in(path);
        nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
        if (!in.is_open() || parsed.is_discarded() || !parsed.is_object()) {
            Log::Error("{}: cannot be read; the cow and its weapon use their built-in placements", path.string());
            return nlohmann::json::object();
        }
        return parsed;
    }();
    return anchors;
}

/// The node at a path of keys, or null when any step is missing.
const nlohmann::json* Node(std::initializer_list<const char*> path) {
    const nlohmann::json* node = &Anchors();
    for (const char* key : path) {
        if (!node->is_object() || !node->contains(key)) return nullptr;
        node = &(*node)[key];
    }
    return node;
}

/// Reads n numbers from an array node into out; keeps out and logs the field when it cannot.
bool ReadNumbers(std::initializer_list<const char*> path, float* out, std::size_t n) {
    const nlohmann::json* node = Node(path);
    const bool fine = node != nullptr && node->is_array() && node->size() >= n &&
                      std::all_of(node->begin(), node->begin() + static_cast<std::ptrdiff_t>(n),
                                  [](const nlohmann::json& v) { return v.is_number(); });
    if (!fine) {
        if (!Anchors().empty()) {
            std::string field;
            for (const char* key : path) field += (field.empty() ? "" : ".") + std::string(key);
            Log::Warning("art/anchors.json: field {} is missing or not {} numbers; using the built-in value", field, n);
        }
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = (*node)[i].get<float>();
    return true;
}

ArtRect ReadRect(std::initializer_list<const char*> path, ArtRect fallback) {
    float v[4] = {fallback.x, fallback.y, fallback.w, fallback.h};
    ReadNumbers(path, v, 4);
    return {v[0], v[1], v[2], v[3]};
}

Vector2 ReadPoint(std::initializer_list<const char*> path, Vector2 fallback) {
    float v[2] = {fallback.x, fallback.y};
    ReadNumbers(path, v, 2);
    return {v[0], v[1]};
}

/// The first muzzle of a weapon, in weapon space (origin at the mount, up is -y).
Vector2 FirstMuzzle(const std::string& weapon) {
    const nlohmann::json* muzzles = Node({"weapon", weapon.c_str(), "muzzles"});
    if (muzzles != nullptr && muzzles->is_array() && !muzzles->empty()) {
        const nlohmann::json& m = muzzles->front();
        if (m.is_array() && m.size() >= 2 && m[0].is_number() && m[1].is_number())
            return {m[0].get<float>(), m[1].get<float>()};
    }
    if (!Anchors().empty())
        Log::Warning("art/anchors.json: weapon.{}.muzzles has no point; the shots leave from the built-in muzzle",
                     weapon);
    return {0.f, -110.f};
}

/// A named physics layer; the default layer (and a log line) when the scene has not named it.
int LayerNamed(const char* name) {
    const int layer = Layers::NameToLayer(name);
    if (layer >= 0) return layer;
    Log::Error("player: no physics layer named '{}'; using the default layer", name);
    return Layers::Default;
}

struct CowRig {
    CowPart tail, legBack, legFront, body, ear, head;
    Vector2 weaponMount;
    float groundY = 216.f;

    static const CowRig& Get() {
        static const CowRig rig = [] {
            auto part = [](const char* name, CowPart fallback) {
                return CowPart{ReadRect({"cow", "parts", name, "rect"}, fallback.rect),
                               ReadPoint({"cow", "parts", name, "pivot"}, fallback.pivot)};
            };
            CowRig r;
            r.tail = part("tail", {{10, 100, 50, 84}, {50, 114}});
            r.legBack = part("leg_back", {{60, 146, 34, 74}, {77, 160}});
            r.legFront = part("leg_front", {{148, 146, 34, 74}, {165, 160}});
            r.body = part("body", {{34, 82, 168, 116}, {118, 180}});
            r.ear = part("ear", {{112, 60, 52, 44}, {158, 80}});
            r.head = part("head", {{126, 8, 128, 148}, {178, 124}});
            r.weaponMount = ReadPoint({"cow", "weaponMount"}, {118, 90});
            if (const nlohmann::json* ground = Node({"cow", "groundY"}); ground != nullptr && ground->is_number())
                r.groundY = ground->get<float>();
            else if (!Anchors().empty())
                Log::Warning("art/anchors.json: field cow.groundY is missing or not a number; using 216");
            return r;
        }();
        return rig;
    }

    /// Model space (world units, origin under the weapon mount at the hooves) of a cow-space point.
    Vector3 ToModel(Vector2 p) const { return {(p.x - weaponMount.x) * K, (groundY - p.y) * K, 0.f}; }
};

// The far legs are the near ones moved back and darkened; the right ear is the left one mirrored.
constexpr Vector2 FarLegOffset{16.f, -3.f};
constexpr float FarLegShade = 191.f / 255.f;
constexpr float EarMirrorX = 190.f;

CowPart Shifted(const CowPart& p, Vector2 by) {
    return {{p.rect.x + by.x, p.rect.y + by.y, p.rect.w, p.rect.h}, p.pivot + by};
}

CowPart Mirrored(const CowPart& p, float axis) {
    return {{2.f * axis - p.rect.x - p.rect.w, p.rect.y, p.rect.w, p.rect.h}, {2.f * axis - p.pivot.x, p.pivot.y}};
}

// ---- Building blocks ----

struct SpriteLook {
    std::string art;
    std::string layer;
    int order = 0;
    Color color = Color::White();
    bool flipX = false;
    std::shared_ptr<Material> material;
};

/// An art piece placed so that its own origin (pivot, in its viewBox units) sits on its object.
SpriteRenderer* AddSprite(SceneObject& object, const SpriteLook& look, ArtRect box, Vector2 origin) {
    return object.AddComponent<SpriteRenderer>([&](SpriteRenderer& r) {
        r.sprite = look.art;
        r.size = {box.w * K, box.h * K};
        r.pivot = {(origin.x - box.x) / box.w, 1.f - (origin.y - box.y) / box.h};
        r.color = look.color;
        r.flipX = look.flipX;
        r.sortingLayerName = look.layer;
        r.sortingOrder = look.order;
        if (look.material) r.SetSharedMaterial(look.material);
    });
}

/// A cow part as a child at its pivot, relative to a parent standing at parentPivot (cow space).
SceneObject* AddPart(SceneObject& parent, Vector2 parentPivot, const std::string& name, const CowPart& part,
                     const SpriteLook& look) {
    SceneObject* object = parent.CreateChild(name);
    object->transform.SetLocalPosition({(part.pivot.x - parentPivot.x) * K, (parentPivot.y - part.pivot.y) * K, 0.f});
    AddSprite(*object, look, part.rect, part.pivot);
    return object;
}

AnimationTrack Wave(std::string target, EAnimatedProperty property, float amplitude, float cycles = 1.f,
                    float phase = 0.f) {
    AnimationTrack track;
    track.target = std::move(target);
    track.property = property;
    track.amplitude = amplitude;
    track.cycles = cycles;
    track.phase = phase;
    return track;
}

/// A keyframed track from (time, value) points; flat keys hold their value and jump between
/// them, for blinks and steady poses.
AnimationTrack Keys(std::string target, EAnimatedProperty property, const std::vector<Vector2>& points,
                    bool flat = false) {
    std::vector<CurveKey> keys;
    for (Vector2 p : points) {
        CurveKey key{p.x, p.y, std::nullopt, std::nullopt};
        if (flat) key.inTangent = key.outTangent = 0.f;
        keys.push_back(key);
    }
    AnimationTrack track;
    track.target = std::move(target);
    track.property = property;
    track.curve = Curve(std::move(keys));
    return track;
}

AnimatorCondition Moving(bool moving) {
    // "MotionSpeed" is the distance walked in the frame; below this the cow counts as standing.
    return {"MotionSpeed", moving ? EConditionMode::Greater : EConditionMode::Less, 0.002f};
}

AnimatorCondition Shooting(bool shooting) {
    return {"Shooting", shooting ? EConditionMode::If : EConditionMode::IfNot};
}

/// Idle, Walk (paced by "MotionSpeed", with the dust hook) and their shooting twins.
std::shared_ptr<const AnimatorController> CowController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        using P = EAnimatedProperty;
        auto c = std::make_shared<AnimatorController>();
        c->name = "Cow";
        c->parameters = {{"MotionSpeed", EAnimatorParameterType::Float}, {"Shooting", EAnimatorParameterType::Bool}};
        const auto walkHook = std::make_shared<OnPlayerWalkCycle>();

        const std::vector<AnimationTrack> legs = {Wave("LegBack", P::RotationZ, 20.f),
                                                  Wave("LegFrontFar", P::RotationZ, 20.f),
                                                  Wave("LegFront", P::RotationZ, 20.f, 1.f, 0.5f),
                                                  Wave("LegBackFar", P::RotationZ, 20.f, 1.f, 0.5f),
                                                  Wave("Upper", P::PositionY, 2.f * K, 2.f),
                                                  Wave("Upper/Tail", P::RotationZ, 20.f)};
        const AnimationTrack breathe = Wave("Upper/Body", P::ScaleY, 0.02f);
        const AnimationTrack tiltUp = Keys("Upper/Head", P::RotationZ, {{0.f, 3.f}}, true);
        // The cannon kicks down as each volley leaves.
        const AnimationTrack recoil =
            Keys("Upper/WeaponMount", P::PositionY, {{0.f, 0.f}, {0.12f, -6.f * K}, {1.f, 0.f}});

        AnimatorState idle;
        idle.name = "Idle";
        idle.length = 2.f;
        idle.tracks = {breathe, Wave("Upper/Head", P::RotationZ, 4.f), Wave("Upper/Tail", P::RotationZ, 12.f),
                       Keys("Upper/Ear", P::RotationZ,
                            {{0.f, 0.f}, {0.7f, 0.f}, {0.75f, 15.f}, {0.8f, -15.f}, {0.85f, 0.f}, {1.f, 0.f}}),
                       Keys("Upper/EarMirror", P::RotationZ,
                            {{0.f, 0.f}, {0.72f, 0.f}, {0.77f, 15.f}, {0.82f, -15.f}, {0.87f, 0.f}, {1.f, 0.f}})};
        idle.transitions = {
            {"ShootingWalk", {Shooting(true), Moving(true)}}, {"Shooting", {Shooting(true)}}, {"Walk", {Moving(true)}}};

        AnimatorState walk;
        walk.name = "Walk";
        walk.length = 0.5f;
        // At 60 frames a second a stride of 0.05 units a frame plays the cycle at its own pace.
        walk.speed = 20.f;
        walk.speedParameter = "MotionSpeed";
        walk.tracks = legs;
        walk.tracks.push_back(Wave("Upper/Head", P::RotationZ, 3.f, 2.f));
        walk.transitions = {{"ShootingWalk", {Shooting(true)}}, {"Idle", {Moving(false)}}};
        walk.hooks = {walkHook};

        AnimatorState shooting;
        shooting.name = "Shooting";
        shooting.length = 0.2f;
        shooting.tracks = {tiltUp, recoil};
        shooting.transitions = {{"Idle", {Shooting(false)}}, {"ShootingWalk", {Moving(true)}}};

        AnimatorState shootingWalk = walk;
        shootingWalk.name = "ShootingWalk";
        shootingWalk.tracks = legs;
        shootingWalk.tracks.push_back(tiltUp);
        shootingWalk.tracks.push_back(Wave("Upper/WeaponMount", P::PositionY, 3.f * K, 4.f));
        shootingWalk.transitions = {{"Walk", {Shooting(false)}}, {"Shooting", {Moving(false)}}};

        c->states = {idle, walk, shooting, shootingWalk};
        return c;
    }();
    return controller;
}

std::shared_ptr<Material> CowSkinMaterial() {
    auto material = std::make_shared<Material>("CowSkin");
    material->SetFloat("_DissolvePower", LostOnCollision::MinDissolvePower);
    material->SetColor("_DissolveColor", {1.f, 0.55f, 0.15f, 1.f});
    material->SetColor("_FresnelColor", Color::Clear());
    return material;
}

ParticleSystem* AddDust(SceneObject& player) {
    SceneObject* dust = player.CreateChild("Dust");
    dust->transform.SetLocalPosition({0.f, -PlayerBuilder::FeetBelowPosition + 0.05f, 0.f});
    // Behind the hooves, in the cow's own sorting.
    dust->AddComponent<WorldPositionZ>([](WorldPositionZ& z) { z.zWorldPosition = 0.5f; });
    return dust->AddComponent<ParticleSystem>([](ParticleSystem& p) {
        p.looping = true;
        p.playOnAwake = false;
        p.startLifetime = {0.35f, 0.6f};
        p.startSpeed = {0.5f, 1.1f};
        p.startSize = {0.12f, 0.24f};
        p.startColor = {0.86f, 0.78f, 0.66f, 0.85f};
        p.gravityModifier = -0.02f;
        p.rateOverTime = 16.f;
        p.shape = ParticleSystem::EShape::Cone;
        p.shapeRadius = 0.15f;
        p.shapeAngle = 30.f;
        p.simulationSpace = ParticleSystem::ESimulationSpace::World;
        p.sizeOverLifetime = Curve::Linear(0.f, 0.6f, 1.f, 1.4f);
        p.colorOverLifetime = ColorGradient::Between(Color::White(), Color::White().WithAlpha(0.f));
        p.particleArt = "fx/bounce_dust";
        p.sortingLayerName = "Player";
        p.sortingOrder = 0;
    });
}

/// The shield bubble of the invincibility bonus, with its hit feedback; off until the bonus.
SceneObject* AddShield(SceneObject& player) {
    SceneObject* shield = player.CreateChild("Shield");
    shield->transform.SetLocalPosition({0.05f, 0.1f, 0.f});
    shield->SetLayer(LayerNamed("Player"));
    shield->AddComponent<SpriteRenderer>([](SpriteRenderer& r) {
        r.sprite = "saucer/shield";
        r.size = {1.75f, 1.75f * 184.f / 256.f};
        r.color = {1.f, 0.93f, 0.35f, 0.55f};
        r.sortingLayerName = "Effects";
    });
    shield->AddComponent<ParticleSystem>([](ParticleSystem& p) {
        p.startLifetime = {0.4f, 0.8f};
        p.startSpeed = {0.1f, 0.3f};
        p.startSize = {0.08f, 0.16f};
        p.startColor = {1.f, 0.95f, 0.5f, 1.f};
        p.rateOverTime = 10.f;
        p.shape = ParticleSystem::EShape::Circle;
        p.shapeRadius = 0.8f;
        p.colorOverLifetime = ColorGradient::Between(Color::White(), Color::White().WithAlpha(0.f));
        p.particleArt = "fx/sparkle";
        p.sortingLayerName = "Effects";
    });
    shield->AddComponent<CircleCollider2D>([](CircleCollider2D& c) {
        c.SetIsTrigger(true);
        c.SetRadius(0.85f);
    });
    SceneObject* hit = shield->CreateChild("ShieldHit");
    auto* hitEffect = hit->AddComponent<ParticleSystem>([](ParticleSystem& p) {
        p.duration = 0.5f;
        p.looping = false;
        p.playOnAwake = false;
        p.rateOverTime = 0.f;
        p.bursts = {{0.f, 14}};
        p.startLifetime = {0.25f, 0.45f};
        p.startSpeed = {1.5f, 3.f};
        p.startSize = {0.1f, 0.2f};
        p.startColor = {1.f, 0.9f, 0.4f, 1.f};
        p.shape = ParticleSystem::EShape::Circle;
        p.shapeRadius = 0.7f;
        p.particleArt = "fx/sparkle";
        p.sortingLayerName = "Effects";
    });
    shield->AddComponent<ShieldCollision>([hitEffect](ShieldCollision& s) { s.particle = hitEffect; });
    shield->SetActive(false);
    return shield;
}

const WeaponAbilitiesComponent& DefaultWeaponAbilities() {
    // All curves at 0: the weapon adds its base damage of 1 and nothing else.
    static const WeaponAbilitiesComponent abilities;
    return abilities;
}

const CowAbilitiesComponent& DefaultCowAbilities() {
    static const CowAbilitiesComponent abilities;
    return abilities;
}

}  // namespace

void PlayerBuilder::ConfigureCollisions() {
    const int invulnerable = Layers::NameToLayer("InvulnerablePlayer");
    const int projectile = Layers::NameToLayer("Projectile");
    const int orb = Layers::NameToLayer("Orb");
    const int saucer = Layers::NameToLayer("Saucer");
    if (invulnerable < 0 || projectile < 0 || orb < 0 || saucer < 0) {
        Log::Error("player collisions: the layers InvulnerablePlayer, Projectile, Orb and Saucer must be named first");
        return;
    }
    Physics2D::IgnoreLayerCollision(invulnerable, orb);
    Physics2D::IgnoreLayerCollision(invulnerable, saucer);
    // Shots pass through coins, walls and the cow; they only hit what they can hurt.
    for (int layer = 0; layer < Layers::Count; ++layer)
        Physics2D::IgnoreLayerCollision(projectile, layer, layer != orb && layer != saucer);
}

Template PlayerBuilder::CowModelTemplate(const std::string& skinFolder) {
    std::string name = skinFolder;
    std::replace(name.begin(), name.end(), '/', '_');
    return Template(
        name + "_Model",
        [skinFolder](SceneObject& root) {
            const CowRig& rig = CowRig::Get();
            const Vector2 origin{rig.weaponMount.x, rig.groundY};
            const auto skin = CowSkinMaterial();
            auto look = [&](const char* part, int order, Color color = Color::White(), bool flip = false) {
                return SpriteLook{skinFolder + "/" + part, "Player", order, color, flip, skin};
            };
            const Color shade{FarLegShade, FarLegShade, FarLegShade, 1.f};

            root.AddComponent<PlayerModel>();
            // Back to front: tail, far legs, near legs, body, weapon, ears, head, eyelids.
            AddPart(root, origin, "LegBackFar", Shifted(rig.legBack, FarLegOffset), look("leg_back", 2, shade));
            AddPart(root, origin, "LegFrontFar", Shifted(rig.legFront, FarLegOffset), look("leg_front", 3, shade));
            AddPart(root, origin, "LegBack", rig.legBack, look("leg_back", 4));
            AddPart(root, origin, "LegFront", rig.legFront, look("leg_front", 5));
            SceneObject* upper = root.CreateChild("Upper");
            AddPart(*upper, origin, "Tail", rig.tail, look("tail", 1));
            AddPart(*upper, origin, "Body", rig.body, look("body", 6));
            SceneObject* mount = upper->CreateChild("WeaponMount");
            mount->transform.SetLocalPosition(rig.ToModel(rig.weaponMount));
            mount->CreateChild("WeaponKeeper")->AddComponent<WeaponKeeper>();
            AddPart(*upper, origin, "Ear", rig.ear, look("ear", 8));
            AddPart(*upper, origin, "EarMirror", Mirrored(rig.ear, EarMirrorX), look("ear", 9, Color::White(), true));
            SceneObject* head = AddPart(*upper, origin, "Head", rig.head, look("head", 10));
            SceneObject* blink = AddPart(*head, rig.head.pivot, "Blink", rig.head, look("blink", 11));
            // Eyelids: shown for about 0.12 s every few seconds.
            blink->AddComponent<SimpleAnimation>([](SimpleAnimation& a) {
                a.clip = {
                    "Blink",
                    3.2f,
                    true,
                    {Keys("", EAnimatedProperty::Alpha,
                          {{0.f, 0.f}, {0.6f, 0.f}, {0.602f, 1.f}, {0.638f, 1.f}, {0.64f, 0.f}, {1.f, 0.f}}, true)}};
                a.playAutomatically = true;
            });
            root.AddComponent<Animator>([](Animator& a) { a.controller = CowController(); });
        },
        Vector3{0.f, -FeetBelowPosition, 0.f});
}

Template PlayerBuilder::WeaponModelTemplate(const std::string& weapon) {
    return Template(weapon + "_Model", [weapon](SceneObject& root) {
        const ArtRect box = ReadRect({"weapon", weapon.c_str(), "viewBox"}, {-30, -116, 60, 122});
        // Drawn over the body, under the ears (weapon space is cow space moved to the mount).
        AddSprite(root, {"weapon/" + weapon, "Player", 7, Color::White(), false, CowSkinMaterial()}, box, {0.f, 0.f});
    });
}

Template PlayerBuilder::ProjectileTemplate(const std::string& art, bool piercing) {
    return Template(piercing ? "PiercingShot" : "Shot", [art, piercing](SceneObject& root) {
        root.SetLayer(LayerNamed("Projectile"));
        const ArtRect box = ReadRect({"projectile", art.c_str(), "viewBox"}, {-22, -32, 44, 64});
        // A moving trigger needs a simulated body to touch kinematic and static ones too.
        root.AddComponent<Rigidbody2D>([](Rigidbody2D& b) {
            b.SetGravityScale(0.f);
            b.SetFreezeRotation(true);
        });
        root.AddComponent<BoxCollider2D>([box](BoxCollider2D& c) {
            c.SetIsTrigger(true);
            c.SetSize({box.w * K * 0.8f, box.h * K * 0.9f});
        });
        root.AddComponent<Projectile>([piercing](Projectile& p) { p.destroyOnCollision = !piercing; });
        root.AddComponent<AudioSource>([](AudioSource& s) {
            s.clip = AudioLibrary::Get("shot");
            s.group = AudioMixer::Main().FindGroup("SFX");
        });
        // Under the orbs, so that a shot seems to strike their surface.
        AddSprite(*root.CreateChild("Sprite"), {"projectile/" + art, "Orbs", -10, Color::White(), false, nullptr}, box,
                  {0.f, 0.f});
    });
}

Template PlayerBuilder::MuzzleFlashTemplate() {
    return Template("MuzzleFlash", [](SceneObject& root) {
        const ArtRect box = ReadRect({"projectile", "muzzle_flash", "viewBox"}, {-34, -48, 68, 68});
        AddSprite(root, {"projectile/muzzle_flash", "Effects", 0, Color::White(), false, nullptr}, box, {0.f, 0.f});
        root.AddComponent<SimpleAnimation>([](SimpleAnimation& a) {
            a.clip = {
                "Flicker", 0.1f, true, {Keys("", EAnimatedProperty::Scale, {{0.f, 0.7f}, {0.5f, 1.15f}, {1.f, 0.7f}})}};
            a.playAutomatically = true;
        });
    });
}

Template PlayerBuilder::ExplosionTemplate() {
    return Template("Explosion", [](SceneObject& root) {
        SceneObject* ring = root.CreateChild("Ring");
        ring->AddComponent<SpriteRenderer>([](SpriteRenderer& r) {
            r.sprite = "fx/explosion_ring";
            r.size = {2.f, 2.f};  // radius 1 before the blast is scaled
            r.color = {1.f, 0.75f, 0.3f, 1.f};
            r.sortingLayerName = "Effects";
        });
        root.AddComponent<ParticleSystem>([](ParticleSystem& p) {
            p.duration = 0.5f;
            p.looping = false;
            p.rateOverTime = 0.f;
            p.bursts = {{0.f, 10}};
            p.startLifetime = {0.3f, 0.5f};
            p.startSpeed = {1.f, 2.5f};
            p.startSize = {0.25f, 0.45f};
            p.startColor = {1.f, 0.8f, 0.45f, 0.9f};
            p.shape = ParticleSystem::EShape::Circle;
            p.shapeRadius = 0.3f;
            p.colorOverLifetime = ColorGradient::Between(Color::White(), Color::White().WithAlpha(0.f));
            p.particleArt = "fx/smoke_puff";
            p.sortingLayerName = "Effects";
        });
        static const std::shared_ptr<const AnimatorController> blast = [] {
            auto c = std::make_shared<AnimatorController>();
            c->name = "Explosion";
            AnimatorState state;
            state.name = "Explode";
            state.length = 0.45f;
            state.loop = false;
            state.tracks = {Keys("Ring", EAnimatedProperty::Scale, {{0.f, 0.25f}, {1.f, 1.f}}),
                            Keys("Ring", EAnimatedProperty::Alpha, {{0.f, 1.f}, {0.5f, 0.9f}, {1.f, 0.f}})};
            c->states = {state};
            return c;
        }();
        root.AddComponent<Animator>([](Animator& a) { a.controller = blast; });
    });
}

SkinManager::PlayerData PlayerBuilder::DefaultCowData() {
    SkinManager::PlayerData data;
    data.model = CowModelTemplate("cow");
    data.buttonSprite = "cow/cow_full";
    data.abilities = &DefaultCowAbilities();
    return data;
}

SkinManager::WeaponData PlayerBuilder::DefaultWeaponData() {
    SkinManager::WeaponData data;
    data.model = WeaponModelTemplate("blaster");
    data.buttonSprite = "weapon/blaster";
    data.projectileTemplate = ProjectileTemplate("shot_normal", false);
    data.muzzleFlashTemplate = MuzzleFlashTemplate();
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

    ParticleSystem* dust = AddDust(*player);
    SceneObject* shield = AddShield(*player);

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
        s.explosionVFX = ExplosionTemplate();
        s.muzzle = muzzle;
    });
    auto* invincibility = player->AddComponent<PlayerInvincibility>(
        [shield](PlayerInvincibility& i) { i.invincibilityParticle = shield; });
    invincibility->SetInvincibilityData(*model);
    player->AddComponent<LostOnCollision>();
    player->AddComponent<PlayerReset>();
    return player;
}

}  // namespace moo
