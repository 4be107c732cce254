/*
 * Turns the gameplay tuning into the templates and kinds that orbs are spawned from. The
 * constructor makes the effects first, then each orb template, then the kinds that point at them.
 * Build follows the chain of splits down to its end and keeps two variants per name, one for
 * spawned orbs and one for orbs born from a split; MakeOrb copies the effects into each of them,
 * so the effects must exist before the first orb is made. After construction the lookups at the
 * end only read, and the shared instance lasts as long as the process.
 */
#include "scene/OrbTemplates.h"

#include "bonuses/BonusOrbBehaviour.h"
#include "orbs/OrbBehaviour.h"
#include "orbs/OrbBounce.h"
#include "orbs/OrbData.h"
#include "orbs/Rotation.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkeletonEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/WorldText.h"
#include "presentation/SkeletonChangeColor.h"
#include "scene/ParticleLooks.h"

#include <algorithm>

namespace moo {
namespace {

/// How deep a chain of splits may go before it is taken for a loop in the content.
constexpr int maxSplitDepth = 16;

/// A sound of the field, heard from the side it happens on.
AudioSource* AddSound(SceneObject& object, const AudioClipRef& clip, float volume, bool playOnAwake) {
    return object.AddComponent<AudioSource>([&](AudioSource& a) {
        a.clip = clip;
        a.panByPlace = true;
        a.group = AudioMixer::Main().FindGroup("SFX");
        a.volume = volume;
        a.playOnAwake = playOnAwake;
    });
}

// The sound is captured by value, so the recipe needs nothing from this call once it has returned.
// It plays on waking, so whoever spawns the spark has no sound to start.
Template MakeHitSpark(const AudioClipRef& sound) {
    return Template("HitSpark", [sound](SceneObject& root) {
        root.AddComponent<ParticleSystem>([](ParticleSystem& p) {
            Burst(p, 7, 0.35f);
            p.startLifetime = {0.15f, 0.3f};
            p.startSpeed = {2.5f, 4.5f};
            p.startSize = {0.1f, 0.2f};
            // Its alpha is the alpha of every hit spark; the orb gives the colour.
            p.startColor = Color{1.f, 1.f, 1.f, 0.9f};
            p.shape = ParticleSystem::EShape::Cone;
            p.shapeAngle = 40.f;
            // Each spark shrinks to a fifth of its size over its life: one that starts at 0.2 ends
            // at 0.04.
            p.sizeOverLifetime = Curve::Linear(0.f, 1.f, 1.f, 0.2f);
            p.particleArt = "fx/sparkle";
            // Orbs take their hit sparks from the scene's pool; a spark goes back at its end.
            p.newSeedWhenSwitchedOnAgain = true;
            p.switchOffWhenDone = true;
        });
        AddSound(root, sound, 0.3f, true);
    });
}

Template MakeDeathPop() {
    return Template("DeathPop", [](SceneObject& root) {
        // Each pop takes a colour of the palette: gold, gem, heart, green, epic purple, orange.
        root.AddComponent<SkeletonChangeColor>([](SkeletonChangeColor& c) {
            c.colorPool = {Color::FromBytes(255, 210, 63), Color::FromBytes(94, 232, 255),
                           Color::FromBytes(255, 77, 109), Color::FromBytes(95, 211, 90),
                           Color::FromBytes(176, 92, 255), Color::FromBytes(255, 165, 58)};
        });
        root.AddComponent<SkeletonEffect>([](SkeletonEffect& s) {
            s.art = "fx/pop_circle";
            s.size = {1.3f, 1.3f};
            s.stateLength = 0.45f;
            // The circle grows from 1.3 * 0.5 = 0.65 to 1.3 * 1.6 = 2.08 units while it fades out.
            s.scaleOverTime = Curve::Linear(0.f, 0.5f, 1.f, 1.6f);
            s.alphaOverTime = Curve::Linear(0.f, 0.9f, 1.f, 0.f);
            s.sortingLayerName = "Effects";
        });
        root.CreateChild("Stars")->AddComponent<ParticleSystem>([](ParticleSystem& p) {
            Burst(p, 8, 0.45f);
            p.startLifetime = {0.3f, 0.45f};
            p.startSpeed = {2.f, 4.f};
            p.startSize = {0.14f, 0.28f};
            p.startColor = Color{1.f, 0.95f, 0.7f, 1.f};
            p.shape = ParticleSystem::EShape::Circle;
            p.shapeRadius = 0.3f;
            p.gravityModifier = 0.2f;
            p.sizeOverLifetime = Curve::Linear(0.f, 1.f, 1.f, 0.3f);
            p.particleArt = "fx/pop_star";
        });
    });
}

Template MakeBounceDust() {
    return Template("BounceDust", [](SceneObject& root) {
        root.AddComponent<SkeletonEffect>([](SkeletonEffect& s) {
            s.art = "fx/bounce_dust";
            // About 1.5 by 0.7 units.
            s.size = {1.5f, 1.5f * 30.f / 64.f};  // the art's own shape
            // The pivot lies near the lower edge, so the puff spreads up and to the sides as it
            // grows and stays on the spot of the bounce.
            s.pivot = {0.5f, 0.1f};
            s.stateLength = 0.4f;
            s.scaleOverTime = Curve::Linear(0.f, 0.7f, 1.f, 1.3f);
            s.alphaOverTime = Curve::Linear(0.f, 1.f, 1.f, 0.f);
            s.sortingLayerName = "Orbs";
            // Behind all the parts of an orb, whose lowest order on this layer is -1 for the
            // sparkles.
            s.sortingOrder = -10;
        });
    });
}

Template MakeExplosion(const AudioClipRef& sound) {
    return Template("Explosion", [sound](SceneObject& root) {
        root.AddComponent<SkeletonEffect>([](SkeletonEffect& s) {
            s.art = "fx/explosion_ring";
            s.size = {2.5f, 2.5f};
            s.stateLength = 0.9f;
            // From 2.5 * 0.3 = 0.75 units across to 2.5 * 2.2 = 5.5.
            s.scaleOverTime = Curve::Linear(0.f, 0.3f, 1.f, 2.2f);
            s.alphaOverTime = Curve::Linear(0.f, 1.f, 1.f, 0.f);
            s.sortingLayerName = "Effects";
            s.sortingOrder = 2;
        });
        root.CreateChild("Smoke")->AddComponent<ParticleSystem>([](ParticleSystem& p) {
            Burst(p, 12, 0.9f);
            p.startLifetime = {0.6f, 0.9f};
            p.startSpeed = {0.5f, 1.6f};
            p.startSize = {0.5f, 1.f};
            p.startColor = Color{0.85f, 0.82f, 0.9f, 0.85f};
            p.shape = ParticleSystem::EShape::Circle;
            p.shapeRadius = 0.8f;
            p.sizeOverLifetime = Curve::Linear(0.f, 0.8f, 1.f, 1.4f);
            // White at full alpha down to white at none: the smoke keeps its start colour and only
            // fades.
            p.colorOverLifetime = ColorGradient::Between(Color::White(), Color{1.f, 1.f, 1.f, 0.f});
            p.particleArt = "fx/smoke_puff";
        });
        root.CreateChild("Sparks")->AddComponent<ParticleSystem>([](ParticleSystem& p) {
            Burst(p, 20, 0.9f);
            p.startLifetime = {0.4f, 0.8f};
            p.startSpeed = {3.f, 6.f};
            p.startSize = {0.15f, 0.3f};
            p.startColor = Color{1.f, 0.85f, 0.35f, 1.f};
            p.shape = ParticleSystem::EShape::Circle;
            p.shapeRadius = 0.4f;
            p.gravityModifier = 0.3f;
            p.particleArt = "fx/sparkle";
            p.sortingOrder = 3;
        });
        AddSound(root, sound, 0.9f, true);
    });
}

}  // namespace

// The content is read at the first call and never again, so later changes to the files do not show
// in a running game. Callers may keep the reference.
const OrbTemplates& OrbTemplates::Shared() {
    static const OrbTemplates shared(GameplayTuning::Load(Paths::Content("gameplay")));
    return shared;
}

OrbTemplates::OrbTemplates(GameplayTuning loaded)
    : tuning(std::move(loaded)),
      hitSpark(MakeHitSpark(AudioLibrary::Get("hit"))),
      deathPop(MakeDeathPop()),
      bounceDust(MakeBounceDust()),
      explosion(MakeExplosion(AudioLibrary::Get("boss_explode"))) {
    // The bonus names are gathered before any orb is made: MakeOrb looks them up, and Build keeps
    // its first result, so a name added later would leave a plain orb in place. The mark belongs
    // to the template, so a plain kind that shares it carries the bonus too.
    for (const OrbKindTuning& k : tuning.orbKinds)
        if (k.bonus) bonusTemplates.insert(k.templateName);
    // Templates that no kind names are built as well, so SpawnTemplate can find them.
    for (const OrbTemplateTuning& t : tuning.orbTemplates) Build(t.name, 0);
    for (const OrbKindTuning& k : tuning.orbKinds) {
        // This finds what the loop above has built; null means that the tuning has no template of
        // that name.
        const Variants* variants = Build(k.templateName, 0);
        if (variants == nullptr) {
            Log::Error("orb kind {}: unknown orb template \"{}\"; the kind is left out", k.name, k.templateName);
            continue;
        }
        std::shared_ptr<OrbData> kind = k.bonus ? std::make_shared<OrbBonusData>() : std::make_shared<OrbData>();
        kind->name = k.name;
        // Kinds take the variant that counts towards the level's progress; the other one is
        // reached only through a split.
        kind->orbTemplate = variants->spawn;
        kind->minHpCurve = k.minHp;
        kind->maxHpCurve = k.maxHp;
        kind->spawnProbabilityCurve = k.spawnProbability;
        kinds.push_back(std::move(kind));
    }
}

// Returns the two variants of a template, making them on first use, or null for an unknown name.
// The child is built before its parent, since the parent's recipe holds the child's template. The
// depth counts the splits above this one and stops a chain that loops.
const OrbTemplates::Variants* OrbTemplates::Build(const std::string& name, int depth) {
    if (const auto it = orbs.find(name); it != orbs.end()) return &it->second;
    const auto t = std::find_if(tuning.orbTemplates.begin(), tuning.orbTemplates.end(),
                                [&](const OrbTemplateTuning& o) { return o.name == name; });
    if (t == tuning.orbTemplates.end()) return nullptr;
    // Stays empty for an orb that does not split, and also when the child cannot be built.
    Template child;
    if (!t->child.empty()) {
        // A template that names itself as its child is not in the map while it is being built, so
        // only the depth ends the recursion. At depth 16 no child is looked for, and that
        // innermost orb is made without one.
        const Variants* childVariants = depth < maxSplitDepth ? Build(t->child, depth + 1) : nullptr;
        if (childVariants)
            child = childVariants->child;
        else
            Log::Error("orb template {}: child \"{}\" is unknown or splits without end; it does not split", name,
                       t->child);
    }
    Variants made{MakeOrb(*t, true, child), MakeOrb(*t, false, child)};
    // An entry that exists already is kept. In a loop the innermost build is stored first, so a
    // template that splits into itself ends up as one that does not split, and the outer builds
    // get that same entry back.
    return &orbs.emplace(name, std::move(made)).first->second;
}

// Whatever comes from the members is copied into locals first, so the recipe captures values and
// not this object. The tuning record is copied in too, although it arrives as a reference.
Template OrbTemplates::MakeOrb(const OrbTemplateTuning& t, bool asSpawn, const Template& child) const {
    const OrbPhysicsTuning physics = tuning.physics;
    // One material serves every orb made from this variant, so changing it through one orb would
    // change them all.
    auto material = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{physics.bounciness, physics.friction});
    std::vector<ClipData> pops;
    for (const char* clip : {"pop1", "pop2", "pop3"})
        pops.push_back({AudioLibrary::Get(clip), AudioMixer::Main().FindGroup("SFX")});
    const AudioClipRef bounce = AudioLibrary::Get("bounce");
    const Template hit = hitSpark;
    const Template pop = deathPop;
    const Template dust = bounceDust;
    const bool carriesBonus = bonusTemplates.count(t.name) > 0;

    return Template(t.name, [=](SceneObject& root) {
        root.SetLayer(Layers::NameToLayer("Orb"));
        // Everything below is sized for a body of diameter 1.
        root.transform.SetLocalScale(Vector3::One() * (2.f * t.radius));
        root.AddComponent<Rigidbody2D>([&](Rigidbody2D& b) {
            b.SetMass(physics.mass);
            b.SetGravityScale(physics.gravityScale);
            b.SetFreezeRotation(true);
        });
        root.AddComponent<CircleCollider2D>([&](CircleCollider2D& c) {
            c.SetRadius(0.5f);
            c.SetSharedMaterial(material);
        });

        SceneObject* body = root.CreateChild("Body");
        auto* art = body->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sprite = t.art;
            s.size = {t.artScale, t.artScale};
            s.sortingLayerName = "Orbs";
        });
        // Only the body turns; the shine, the number and the cue are its siblings and stay
        // upright.
        if (t.spin != 0.f)
            body->AddComponent<Rotation>([&](Rotation& r) {
                r.axis = Vector3::Forward();
                r.speed = t.spin;
            });
        root.CreateChild("Shine")->AddComponent<SpriteRenderer>([](SpriteRenderer& s) {
            s.sprite = "orb/shine";
            s.size = {1.15f, 1.15f};
            s.sortingLayerName = "Orbs";
            s.sortingOrder = 1;
        });
        ParticleSystem* sparkles = nullptr;
        if (t.sparkles)
            sparkles = root.CreateChild("Sparkles")->AddComponent<ParticleSystem>([](ParticleSystem& p) {
                p.rateOverTime = 5.f;
                p.startLifetime = {0.5f, 0.8f};
                p.startSpeed = {0.1f, 0.3f};
                p.startSize = {0.08f, 0.16f};
                p.shape = ParticleSystem::EShape::Circle;
                p.shapeRadius = 0.4f;
                // Sparkles stay where they were born, so a moving orb leaves them behind as a
                // trail.
                p.simulationSpace = ParticleSystem::ESimulationSpace::World;
                p.sizeOverLifetime = Curve::Linear(0.f, 1.f, 1.f, 0.f);
                p.particleArt = "fx/sparkle";
                p.sortingLayerName = "Orbs";
                p.sortingOrder = -1;
            });
        root.CreateChild("HP")->AddComponent<WorldText>([](WorldText& w) {
            w.fontSize = 0.5f;
            w.sortingLayerName = "Orbs";
            // Above the shine, which has order 1, so the number stays readable.
            w.sortingOrder = 3;
        });
        // Shown beside the number with colour-blind safe orbs (the orb places it).
        SceneObject* cueObject = root.CreateChild("HP Cue");
        SpriteRenderer* cue = cueObject->AddComponent<SpriteRenderer>([](SpriteRenderer& s) {
            s.sprite = "orb/cue_1";
            s.size = {0.3f, 0.3f};
            s.sortingLayerName = "Orbs";
            s.sortingOrder = 3;
        });
        cueObject->SetActive(false);
        // This source has no clip of its own; the orb receives it together with the three pop
        // sounds.
        AudioSource* death = AddSound(*root.CreateChild("DeathAudio"), nullptr, 0.6f, false);
        AudioSource* wallSound = AddSound(root, bounce, 0.35f, false);

        root.AddComponent<OrbBounce>([&](OrbBounce& o) {
            o.bounceAudioSource = wallSound;
            o.bounceVFX = dust;
            o.verticalForce = t.verticalForce;
            o.duration = t.shakeDuration;
            o.strength = t.shakeStrength;
        });
        // One set-up serves both behaviours, since the bonus one is an OrbBehaviour too. It comes
        // after the parts above because it hands their pointers to the orb.
        const auto configure = [&](OrbBehaviour& o) {
            o.weight = t.weight;
            o.hSpeedMin = t.hSpeedMin;
            o.hSpeedMax = t.hSpeedMax;
            o.dropCoins = t.dropCoins;
            // True only for orbs that were spawned, so the pieces of a split do not add to the
            // progress.
            o.incrementProgression = asSpawn;
            o.hitVFX = hit;
            // Without tinting both ends are white, which leaves the art in its own colours at any
            // HP.
            o.hpMaxMaxColor = t.tinted ? t.maxColor : Color::White();
            o.hpMinColor = t.tinted ? t.minColor : Color::White();
            o.orbModelSprites = {art};
            // An orb without tint gets no cue, so its cue object stays switched off as it was
            // made.
            if (t.tinted) o.hpCue = cue;
            if (sparkles) o.orbModelParticles = {sparkles};
            o.childOrb = child;
            o.spawnForces = t.spawnForces;
            o.deathVFXTemplate = pop;
            o.deathAudioSource = death;
            o.audioClips = pops;
        };
        // The template of the bonus kind carries a bonus, shows "?" and swells as it is hit.
        if (carriesBonus)
            root.AddComponent<BonusOrbBehaviour>(configure);
        else
            root.AddComponent<OrbBehaviour>(configure);
    });
}

// Null for an unknown name. If two kinds share a name, the first one in the tuning is found.
std::shared_ptr<OrbData> OrbTemplates::Kind(const std::string& name) const {
    const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k->name == name; });
    return it != kinds.end() ? *it : nullptr;
}

// Gives the kinds a spawner may use, in the order it names them. An unknown name is logged and
// skipped: of two names with one unknown, one kind remains.
std::vector<std::shared_ptr<OrbData>> OrbTemplates::KindsFor(const SpawnerTuning& spawner) const {
    std::vector<std::shared_ptr<OrbData>> list;
    for (const std::string& name : spawner.orbKinds) {
        if (std::shared_ptr<OrbData> kind = Kind(name))
            list.push_back(std::move(kind));
        else
            Log::Error("spawner {}: unknown orb kind \"{}\"", spawner.name, name);
    }
    // A spawner that names no kind, or only unknown ones, gets every kind, so the list is empty
    // only if there are no kinds at all.
    return list.empty() ? kinds : list;
}

// Gives the variant that counts towards progress, or an empty template for an unknown name.
// Nothing is logged here, so the caller has to check.
Template OrbTemplates::SpawnTemplate(const std::string& name) const {
    const auto it = orbs.find(name);
    return it != orbs.end() ? it->second.spawn : Template{};
}

}  // namespace moo
