/*
 * Builds the play field around a camera's view and the templates from which saucers and bosses are
 * made. Gameplay tuning comes from the shared orb templates and art anchors from the art data; the
 * builder lambdas carry copies of what they need and run later, once for each object made. Regular
 * saucers and bosses share one body function, after which a spawner, movement and, for a boss,
 * health are added to the root. The spawner set-up looks children up by name, so the body has to
 * be built first. The collision matrix works on named layers, which must exist before it is set.
 */
#include "scene/PlayFieldBuilder.h"

#include "core/GameManager.h"
#include "orbs/BossHealth.h"
#include "orbs/BossMovement.h"
#include "orbs/BossSpawner.h"
#include "orbs/CloudsMovement.h"
#include "orbs/OrbData.h"
#include "orbs/ScreenBoundsColliders2D.h"
#include "orbs/UFOModelKeeper.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkeletonEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/ArtAnchors.h"
#include "scene/OrbTemplates.h"
#include "tutorial/BonusTutorialComponent.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/TutorialBonusSpawner.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace moo {
namespace {

/// Each spawn lights the beam under the saucer.
class SpawnLightHook final : public AnimatorStateHook {
public:
    // The hook is shared by every saucer through the one controller, so it keeps no state and
    // finds the light from the animator it is handed. An object without a light below it just goes
    // through the state.
    void OnStateEnter(Animator& animator, const AnimatorState&) override {
        if (auto* light = animator.Object().GetComponentInChildren<SkeletonEffect>(true)) light->Play();
    }
    void OnStateExit(Animator&, const AnimatorState&) override {}
};

/// Curve keys with smooth slopes.
Curve Keys(std::initializer_list<std::pair<float, float>> points) {
    std::vector<CurveKey> keys;
    for (const auto& [t, v] : points) keys.push_back({t, v, std::nullopt, std::nullopt});
    return Curve(std::move(keys));
}

/// The wobble, the squash of each spawn (with the spawn light) and the exit flight of every saucer.
std::shared_ptr<const AnimatorController> SaucerAnimation() {
    // Built on the first call and then shared as const, so a change here shows on all saucers and
    // bosses alike.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Saucer";
        c->parameters = {{"Spawn", EAnimatorParameterType::Trigger}};
        AnimatorState hover;
        hover.name = "Hover";
        hover.length = 2.4f;
        hover.tracks = {{"", EAnimatedProperty::PositionY, {}, 0.07f, 1.f, 0.f}};
        // The trigger leads from Hover to Spawn, and Spawn goes back to Hover at its end without a
        // condition.
        hover.transitions = {{"Spawn", {{"Spawn", EConditionMode::If}}}};
        AnimatorState spawn;
        spawn.name = "Spawn";
        // Curve times are fractions of the state's length: the flattest moment, at 0.3, comes
        // 0.135 s after the start. Both curves begin and end at 1, so returning to Hover causes no
        // jump in scale.
        spawn.length = 0.45f;
        spawn.loop = false;
        spawn.tracks = {{"", EAnimatedProperty::ScaleX, Keys({{0.f, 1.f}, {0.3f, 1.12f}, {0.65f, 0.96f}, {1.f, 1.f}})},
                        {"", EAnimatedProperty::ScaleY, Keys({{0.f, 1.f}, {0.3f, 0.86f}, {0.65f, 1.05f}, {1.f, 1.f}})}};
        spawn.transitions = {{"Hover", {}, true, 1.f}};
        spawn.hooks = {std::make_shared<SpawnLightHook>()};
        // No transition in this controller leads to or from Exit; it has to be started by name.
        // The body dips by 0.15 until 0.45 s, then climbs to 4.5 at 1.8 s while shrinking to 0.7.
        AnimatorState exit;
        exit.name = "Exit";
        exit.length = 1.8f;
        exit.loop = false;
        exit.tracks = {{"", EAnimatedProperty::PositionY, Keys({{0.f, 0.f}, {0.25f, -0.15f}, {1.f, 4.5f}})},
                       {"", EAnimatedProperty::Scale, Curve::Linear(0.f, 1.f, 1.f, 0.7f)}};
        c->states = {hover, spawn, exit};
        c->entryState = "Hover";
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

/// World size of a saucer model and of a boss model at scale 1 (art units: 100 per world unit).
constexpr Vector2 saucerSize{2.4f, 1.6f};
// Multiplied by the boss's own scale before use, so anchors, model and cracks all work from the
// same scaled size.
constexpr Vector2 bossSize{3.2f, 2.2f};
/// The shield bubble's art is a little wider than the saucer canvas; a boss wears it larger.
constexpr float saucerShield = 2.56f;
// Keeps the bubble in proportion: 2.56 * 1.34 is about 3.43 for a boss 3.2 wide, nearly the same
// ratio as 2.56 to a saucer's 2.4.
constexpr float bossShieldScale = 1.34f;

/// Where a model drops its orbs and where its solid body lies, relative to the model's centre.
struct ModelAnchors {
    Vector2 spawnPoint{0.f, -0.5f};
    Vector2 bodyCentre{0.f, -0.15f};
    Vector2 bodySize{2.1f, 0.7f};
};

/// From content/art/anchors.json ("saucer" or "boss", then the look), for a model of that world size;
/// each anchor that cannot be read keeps its built-in value.
ModelAnchors ReadAnchors(const std::string& family, const std::string& look, Vector2 size) {
    const ArtAnchors& anchors = ArtAnchors::Get();
    ModelAnchors out;
    const std::optional<ArtRect> canvas = anchors.FindRect(family + ".canvas");
    // Without the canvas there is no scale from art units to world units, so none of the other
    // anchors could be placed.
    if (!canvas) return out;
    // Both sides are divisors below. The negated test also turns away NaN, which a plain check for
    // zero or less would let through.
    if (!(canvas->w > 0.f && canvas->h > 0.f)) {
        Log::Warning("art/anchors.json: {}.canvas has no area; the {} anchors keep their built-in values", family,
                     family);
        return out;
    }
    // World units per art unit, for each axis. A 240 by 160 canvas for a 2.4 by 1.6 model gives
    // 0.01, so a point 50 art units below the middle ends up at y -0.5.
    const Vector2 unit{size.x / canvas->w, size.y / canvas->h};
    const Vector2 middle{canvas->x + canvas->w * 0.5f, canvas->y + canvas->h * 0.5f};
    // Art y grows downward.
    auto place = [&](Vector2 p) { return Vector2{(p.x - middle.x) * unit.x, (middle.y - p.y) * unit.y}; };
    const std::string model = family + ".models." + look;
    if (const auto p = anchors.FindPoint(model + ".spawnPoint")) out.spawnPoint = place(*p);
    if (const auto c = anchors.FindPoint(model + ".body.centre")) out.bodyCentre = place(*c);
    // Radii are half extents, hence the doubling, and lengths rather than places, so neither the
    // middle nor the flip of y applies. Radii of 105 and 35 at 0.01 per unit give a body of 2.1 by
    // 0.7.
    if (const auto r = anchors.FindPoint(model + ".body.radii"))
        out.bodySize = {2.f * r->x * unit.x, 2.f * r->y * unit.y};
    return out;
}

/// A saucer look: hull first (the keeper takes the first renderer), a dome with the dome material, and
/// the electricity crackling around the rim.
void AddModel(SceneObject& model, const std::string& artFolder, Vector2 size) {
    // Hull, dome and electricity are drawn in rising sorting order; a boss's cracks come above
    // them at 3 and the shield at 5. Keep new parts within that order.
    model.CreateChild("Hull")->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
        s.sprite = artFolder + "/hull";
        s.size = size;
    });
    model.CreateChild("Dome")->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
        s.sprite = artFolder + "/dome";
        s.size = size;
        s.sortingOrder = 1;
        // A new material for each model, so that changing one dome's values leaves the other
        // saucers alone.
        s.SetSharedMaterial(std::make_shared<Material>("Dome", "Dome"));
    });
    model.CreateChild("Electricity")->AddComponent<ParticleSystem>([&](ParticleSystem& p) {
        p.rateOverTime = 2.5f;
        p.startLifetime = {0.15f, 0.25f};
        p.startSpeed = {0.f, 0.f};
        p.startSize = {0.2f, 0.32f};
        p.shape = ParticleSystem::EShape::Circle;
        // Four tenths of the width keeps the arcs inside the hull's edge: 0.96 for a saucer whose
        // half width is 1.2.
        p.shapeRadius = size.x * 0.4f;
        p.particleArt = "fx/electric_arc";
        p.sortingOrder = 2;
    });
}

/// What every saucer has: body, collider, spawn point, the animated body with its spawn light and
/// shield, and the model keeper. Returns the animated body.
SceneObject* AddSaucerBody(SceneObject& root, const ModelAnchors& anchors, float shieldSize, float lightWidth) {
    root.SetLayer(Layers::NameToLayer("Saucer"));
    // Without gravity the saucer stays at its height, and with rotation frozen a touch on a limit
    // cannot tilt it.
    root.AddComponent<Rigidbody2D>([](Rigidbody2D& b) {
        b.SetGravityScale(0.f);
        b.SetFreezeRotation(true);
    });
    root.AddComponent<BoxCollider2D>([&](BoxCollider2D& c) {
        c.SetSize(anchors.bodySize);
        c.SetOffset(anchors.bodyCentre);
    });
    // A child of the root, not of the animated body, so the wobble and the squash do not shift the
    // place where orbs appear. Its name is what the spawner set-up searches for.
    root.CreateChild("SpawnPoint")->transform.SetLocalPosition(anchors.spawnPoint);

    SceneObject* body = root.CreateChild("Body");
    SceneObject* lightObject = body->CreateChild("SpawnLight");
    // The beam starts at the spawn point, behind the hull.
    lightObject->transform.SetLocalPosition(anchors.spawnPoint);
    auto* light = lightObject->AddComponent<SkeletonEffect>([&](SkeletonEffect& s) {
        s.art = "saucer/spawn_light";
        s.size = {lightWidth, 0.f};
        s.pivot = {0.5f, 1.f};
        s.stateLength = 0.6f;
        // Dark until the Spawn state's hook plays it. At 0.6 s the light outlasts the 0.45 s
        // squash and fades while the saucer already hovers again.
        s.playOnAwake = false;
        s.alphaOverTime = Keys({{0.f, 0.f}, {0.2f, 1.f}, {1.f, 0.f}});
        s.scaleOverTime = Keys({{0.f, 0.6f}, {0.3f, 1.f}, {1.f, 1.f}});
        s.sortingOrder = -1;
    });
    auto* shield = body->CreateChild("Shield")->AddComponent<ParticleSystem>([&](ParticleSystem& p) {
        // One bubble about every 1.43 s, each living 1.8 s, so the next fades in while the last
        // one fades out. The colour is clear at both ends of life, which hides the change.
        p.rateOverTime = 0.7f;
        p.startLifetime = {1.8f, 1.8f};
        p.startSpeed = {0.f, 0.f};
        p.startSize = {shieldSize, shieldSize};
        p.shape = ParticleSystem::EShape::Circle;
        p.sizeOverLifetime = Curve::Linear(0.f, 0.92f, 1.f, 1.08f);
        p.colorOverLifetime = ColorGradient({{0.f, Color::Clear()}, {0.5f, Color::White()}, {1.f, Color::Clear()}});
        p.particleArt = "saucer/shield";
        p.sortingOrder = 5;
    });
    // The animator sits on the body, so its tracks move and scale only what hangs below it. The
    // root, with collider and rigid body, stays free for the movement component.
    body->AddComponent<Animator>([](Animator& a) { a.controller = SaucerAnimation(); });
    // Comes after the light and the shield because it takes pointers to both.
    body->AddComponent<UFOModelKeeper>([&](UFOModelKeeper& k) {
        k.spawnEffectSkeleton = light;
        k.shieldParticleSystems = {shield};
    });
    return body;
}

// Shared by the regular, tutorial and boss spawners, so that all three read the tuning in the same
// way. The root must already have its SpawnPoint and Body children: the result of the search for
// Body is used without a check. Speeds are not set here, as they belong to the movement
// components.
void ConfigureSpawner(SpawnerBehaviour& s, const SpawnerTuning& t, SceneObject& root) {
    s.minSpawnCooldown = t.minSpawnCooldown;
    s.maxSpawnCooldown = t.maxSpawnCooldown;
    s.spawnDelay = t.spawnDelay;
    s.spawningWeightCapCurve = t.weightCap;
    s.maxWeightOnScreen = t.maxWeightOnScreen;
    s.spawnPoint = root.Find("SpawnPoint");
    s.orbDatas = OrbTemplates::Shared().KindsFor(t);
    s.spawnAnimation = root.Find("Body")->GetComponent<Animator>();
    s.spawnIfVisible = t.spawnIfVisible;
    s.xSpawnOffset = t.xSpawnOffset;
    s.bonusDatas = t.forcedBonuses;
}

/// The levels whose forced bonus is the kind a tutorial step teaches, from that step's level on.
std::vector<int> TutorialBonusLevels(const SpawnerTuning& t) {
    std::vector<int> levels;
    for (const auto& step : TutorialAssets::LoadFolder(Paths::Content("Tutorial"))) {
        const auto* bonus = dynamic_cast<const BonusTutorialComponent*>(step.get());
        // Steps of other types teach no bonus and have no level to compare.
        if (bonus == nullptr) continue;
        for (const BonusManager::ForcedBonusData& forced : t.forcedBonuses)
            if (forced.bonusType == bonus->BonusType() && forced.level >= bonus->Level())
                levels.push_back(forced.level);
    }
    return levels;
}

bool IsAmong(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

/// The saucer of a mode. On a level whose forced bonus brings up the bonus step it is the tutorial's
/// spawner, a type of its own, built with the same values.
Template SaucerTemplate(const SpawnerTuning& t) {
    // Worked out once when the template is made, so the tutorial folder is not read again for each
    // saucer.
    const std::vector<int> tutorialLevels = TutorialBonusLevels(t);
    return Template(
        t.name,
        [t, tutorialLevels](SceneObject& root) {
            // Anchors of look 1 serve every saucer, whichever stage model it wears. No model is
            // added here, so the hull and dome have to come from the saucer models.
            AddSaucerBody(root, ReadAnchors("saucer", "1", saucerSize), saucerShield, 1.3f);
            // Asked when a saucer is built, not when the template is made, so that the choice
            // follows the level being played. With no manager the saucer gets the regular spawner.
            const GameManager* manager = GameManager::Instance();
            const auto configure = [&](SpawnerBehaviour& s) { ConfigureSpawner(s, t, root); };
            if (manager != nullptr && IsAmong(tutorialLevels, manager->CurrentLevel()))
                root.AddComponent<TutorialBonusSpawner>(configure);
            else
                root.AddComponent<SpawnerBehaviour>(configure);
            root.AddComponent<SpawnerMovement>([&](SpawnerMovement& m) {
                m.minSpeed = t.minSpeed;
                m.maxSpeed = t.maxSpeed;
            });
        },
        Vector3{0.f, t.height, 0.f});
}

Template BossTemplate(const BossTuning& b) {
    // Fetched once and captured by value with the tuning, because the builder runs long after this
    // function has returned.
    const Template explosion = OrbTemplates::Shared().Explosion();
    const AudioClipRef hit = AudioLibrary::Get("boss_hit");
    return Template(
        b.spawner.name,
        [b, explosion, hit](SceneObject& root) {
            // A scale of 1.5 gives a model of 4.8 by 3.3, a shield of about 5.15 and a light 2.7
            // wide. Sizes are scaled one by one and the root's transform is left as it is.
            const Vector2 size = bossSize * b.scale;
            SceneObject* body = AddSaucerBody(root, ReadAnchors("boss", std::to_string(b.look), size),
                                              saucerShield * bossShieldScale * b.scale, 1.8f * b.scale);
            SceneObject* model = body->CreateChild("Model");
            AddModel(*model, fmt::format("boss/{}", b.look), size);
            auto* cracks = model->CreateChild("Cracks")->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
                s.sprite = "boss/cracks";
                s.size = size;
                s.sortingOrder = 3;
                // Fully transparent at the start; the renderer is handed to the boss's health as
                // its damage sprite.
                s.color.a = 0.f;
            });
            // The keeper was added with the body, so it can be given the model only now. A boss
            // brings its own model, unlike the regular saucer.
            body->GetComponent<UFOModelKeeper>()->ownModel = model;
            auto* hitSound = root.AddComponent<AudioSource>([&](AudioSource& a) {
                a.clip = hit;
                a.group = AudioMixer::Main().FindGroup("SFX");
                a.volume = 0.5f;
                a.panByPlace = true;
            });
            // Added after the body, whose children the spawner set-up looks up.
            root.AddComponent<BossSpawner>([&](BossSpawner& s) { ConfigureSpawner(s, b.spawner, root); });
            root.AddComponent<BossHealth>([&](BossHealth& h) {
                h.minHpCurve = b.minHp;
                h.maxHpCurve = b.maxHp;
                h.hitAudioSource = hitSound;
                h.damageSprite = cracks;
                h.explosionTemplate = explosion;
            });
            root.AddComponent<BossMovement>([&](BossMovement& m) {
                m.minSpeed = b.spawner.minSpeed;
                m.maxSpeed = b.spawner.maxSpeed;
                m.minVerticalWait = b.minVerticalWait;
                m.maxVerticalWait = b.maxVerticalWait;
                m.verticalMovementDuration = b.verticalMovementDuration;
                m.heightOffsetY = b.heightOffsetY;
                m.stopDuration = b.stopDuration;
            });
        },
        Vector3{0.f, b.spawner.height, 0.f});
}

// Keeps the order of the tuning, so a boss's place in the list is its place there.
std::vector<Template> BossTemplates(const std::vector<BossTuning>& bosses) {
    std::vector<Template> out;
    for (const BossTuning& b : bosses) out.push_back(BossTemplate(b));
    return out;
}

// The collider keeps its default size here; callers fit it through the bounds component or the
// object's scale.
SceneObject* Box(Scene& scene, SceneObject* parent, const char* name, int layer) {
    SceneObject* box = scene.CreateObject(name, parent);
    box->SetLayer(layer);
    box->AddComponent<BoxCollider2D>();
    return box;
}

}  // namespace

void PlayFieldBuilder::ConfigureCollisions() {
    const int limits = Layers::NameToLayer("UFOLimits");
    const int invulnerable = Layers::NameToLayer("InvulnerablePlayer");
    const int orb = Layers::NameToLayer("Orb");
    const int walls = Layers::NameToLayer("Walls");
    const int pickup = Layers::NameToLayer("Pickup");
    const int saucer = Layers::NameToLayer("Saucer");
    // An unnamed layer has index -1, so only the pairs that include it are skipped and the rest of
    // the matrix is still set.
    auto ignore = [](int a, int b) {
        if (a >= 0 && b >= 0) Physics2D::IgnoreLayerCollision(a, b);
    };
    // Orbs pass through each other (a split makes its children in one place), the saucers and the
    // pickups; they bounce on the walls and touch the player.
    for (int other : {orb, saucer, pickup, invulnerable}) ignore(orb, other);
    // Saucers wander between their own limits, over the walls; a blinking cow is safe from them.
    for (int other : {saucer, walls, pickup, invulnerable}) ignore(saucer, other);
    // The saucer limits are for saucers only.
    for (int layer = 0; layer < Layers::Count; ++layer)
        if (layer != saucer) ignore(limits, layer);
}

SceneObject* PlayFieldBuilder::Build(Scene& scene, const Camera& camera) {
    // Half the view's width and height; with the eye they give its edges. For an eye at y 0 and a
    // half height of 5 the view's bottom is -5, so the floor is raised by -3.9 + 5 = 1.1.
    const Vector2 half = ScreenBoundsColliders2D::ViewHalfSize(camera);
    const Vector3 eye = camera.GetTransform().Position();
    SceneObject* root = scene.CreateObject("PlayField");
    // The field's sounds are heard from their side of the view.
    AudioSystem::SetStereoField(eye.x - half.x, eye.x + half.x);

    const int wallLayer = Layers::NameToLayer("Walls");
    // The four boxes are made before the bounds component, which takes them as its limits.
    SceneObject* ceiling = Box(scene, root, "Ceiling", wallLayer);
    SceneObject* floor = Box(scene, root, "Floor", wallLayer);
    SceneObject* negativeSide = Box(scene, root, "WallLeft", wallLayer);
    SceneObject* positiveSide = Box(scene, root, "WallRight", wallLayer);
    root->AddComponent<ScreenBoundsColliders2D>([&](ScreenBoundsColliders2D& b) {
        b.upperLimit = ceiling;
        b.lowerLimit = floor;
        b.rightLimit = negativeSide;
        b.leftLimit = positiveSide;
        // The floor's top at the cow's feet.
        b.lowerOffset = groundY - (eye.y - half.y);
    });

    // The saucers turn a little beyond the view's sides; the boss's turn-back limits sit just inside them.
    const int limitsLayer = Layers::NameToLayer("UFOLimits");
    // With a half width of 2.8 and the eye at x 0, the saucers' colliders are centred at -3.9 and
    // 3.9 and the tagged objects stand at -3.4 and 3.4.
    for (const float side : {-1.f, 1.f}) {
        SceneObject* turn = Box(scene, root, side < 0.f ? "UFOLimitLeft" : "UFOLimitRight", limitsLayer);
        turn->transform.SetLocalScale({1.f, 3.f, 1.f});
        turn->transform.SetPosition({eye.x + side * (half.x + 1.1f), 4.f, 0.f});
        // Only a tag and a position, no collider: nothing can bump into it.
        SceneObject* limit = scene.CreateObject(side < 0.f ? "LimitLeft" : "LimitRight", root);
        limit->SetTag("Limit");
        limit->transform.SetPosition({eye.x + side * (half.x + 0.6f), 4.f, 0.f});
    }

    // Positions are offsets from the eye as it stands during the build; the clouds are not tied to
    // the camera afterwards.
    struct Cloud {
        const char* art;
        Vector2 position;
        float width;
        float speed;
    };
    const Cloud clouds[] = {{"background/cloud_1", {-1.4f, 2.7f}, 1.9f, 0.45f},
                            {"background/cloud_2", {1.5f, 1.3f}, 1.6f, 0.6f},
                            {"background/cloud_3", {-0.4f, -0.3f}, 1.4f, 0.35f}};
    for (const Cloud& cloud : clouds) {
        SceneObject* object = scene.CreateObject("Cloud", root);
        // Between the sky and the ground: the sky's order, a little nearer.
        object->transform.SetPosition({eye.x + cloud.position.x, eye.y + cloud.position.y, -0.5f});
        object->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sprite = cloud.art;
            s.size = {cloud.width, 0.f};
            s.color = Color{0.85f, 0.85f, 1.f, 0.3f};
            s.sortingLayerName = "Background";
        });
        object->AddComponent<CloudsMovement>([&](CloudsMovement& m) { m.speed = cloud.speed; });
    }
    return root;
}

// Needs the tuning, the tutorial steps and the boss hit sound at this point, as the templates
// fetch them while being made. Keep normal before endless in the saucer list.
void PlayFieldBuilder::ConfigureGameManager(GameManager& manager) {
    const GameplayTuning& t = OrbTemplates::Shared().Tuning();
    manager.spawnerTemplates = {SaucerTemplate(t.normalSaucer), SaucerTemplate(t.endlessSaucer)};
    manager.bossTemplatesNormal = BossTemplates(t.normalBosses);
    manager.bossTemplatesEndless = BossTemplates(t.endlessBosses);
}

std::vector<Template> PlayFieldBuilder::SaucerModels() {
    std::vector<Template> models;
    // The models take the size used for the saucer's anchors; another size here would part the
    // picture from its collider and spawn point. Each builder holds its own copy of the folder
    // name, and the list follows the tuning's order.
    for (const std::string& folder : OrbTemplates::Shared().Tuning().saucerModels)
        models.emplace_back("SaucerModel", [folder](SceneObject& model) { AddModel(model, folder, saucerSize); });
    return models;
}

}  // namespace moo
