/*
 * Runs an orb from waking to death. Waking finds its parts, adds its weight to the current saucer
 * and starts it growing from nothing; hit points come separately, through SetHp or one of the two
 * Init methods, which also set it moving. A hit lowers the hit points in Damage and passes to
 * LifeCheck, whose outcome is handled by HandleDamage, which redraws label and colour, or by
 * HandleDeath. Death makes the children and rewards, then may call Damage on nearby orbs, so one
 * kill can set off others. Removal takes back the weight and the comfort listener registered on
 * waking.
 */
#include "orbs/OrbBehaviour.h"

#include "core/GameAccess.h"
#include "orbs/HitPointPalette.h"

#include "bonuses/BonusManager.h"
#include "bonuses/TemplatePools.h"
#include "core/GameManager.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/IntExtensions.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "orbs/HitPointPalette.h"
#include "orbs/OrbBounce.h"
#include "orbs/OrbData.h"
#include "orbs/SpawnerBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkeletonEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <cmath>

namespace moo {
namespace {

/// Shots travel on this physics layer.
constexpr int projectileLayer = 10;

// Looked up anew on each call, so the answer follows the level; null while there is no manager.
SpawnerBehaviour* CurrentSpawner() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentSpawner() : nullptr;
}

const WeaponAbilitiesComponent* WeaponAbilities() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentWeaponData().abilities : nullptr;
}

const CowAbilitiesComponent* CowAbilities() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentCowData().abilities : nullptr;
}

// Without a bonus manager the count is 0, which keeps Split from making bonus children.
int AvaiableBonuses() {
    const BonusManager* bonus = Game::Bonuses();
    return bonus ? bonus->AvaiableBonuses() : 0;
}

/// How long an animated effect runs: its animator's state, else its skeleton's, else its particles'.
float EffectLength(const SceneObject& effect) {
    if (const auto* animator = effect.GetComponentInChildren<Animator>(true)) return animator->CurrentStateLength();
    if (const auto* skeleton = effect.GetComponentInChildren<SkeletonEffect>(true)) return skeleton->StateLength();
    // A particle born at the very end still lives out its lifetime, so the longest one is added: a
    // duration of 1 with lifetimes up to 0.5 gives 1.5 seconds.
    if (const auto* particles = effect.GetComponentInChildren<ParticleSystem>(true))
        return particles->duration + particles->startLifetime.max;
    return 1.f;
}

}  // namespace

// ---- Hit points ----

void OrbBehaviour::SetHp(int hp) {
    // The maximum goes in before the base class's Awake, which this class's own Awake leaves out,
    // so that the base starts from this orb's value; the label is drawn last, from the result.
    hpMax = hp;
    DamageableBehaviour::Awake();
    UpdateHealthPointsUI();
}

void OrbBehaviour::Init(int hp) {
    SetHp(hp);
    if (OrbBounce* bounce = orbBounce.Get()) {
        const float speed = Random::Range(hSpeedMin, hSpeedMax);
        // The sign is drawn apart from the speed, so a range of 0.6 to 1.2 gives a drift that far
        // to either side and never one near zero.
        bounce->SetHorizontalVelocity(Random::Value() > 0.5f ? -speed : speed);
    }
}

void OrbBehaviour::InitAddingForce(int hp, Vector2 force) {
    SetHp(hp);
    if (OrbBounce* bounce = orbBounce.Get()) bounce->AddForceOnInit(force);
}

// Fraction 0 gives hpMinColor and 1 gives hpMaxMaxColor.
Color OrbBehaviour::ColorAt(float fraction) const {
    return Color::Lerp(hpMinColor, hpMaxMaxColor, Mathf::Clamp01(fraction));
}

Color OrbBehaviour::ShownColorAt(float fraction) const {
    // An untinted orb says nothing by its colour, and stays as it is.
    if (hpMinColor == hpMaxMaxColor || !ComfortSettings::IsOn(EComfortOption::ColourBlindOrbs))
        return ColorAt(fraction);
    // An orb at 5 of 10 gives 0.5 * 5 = 2.5, rounded up to 3, less one: band 2, the middle colour.
    // With one hit point left the band is 0 whatever the fraction.
    return HitPointPalette::Colour(HitPointPalette::Band(healthPoints, fraction));
}

void OrbBehaviour::UpdateHealthPointsUI() {
    // The text is set before the colour, because the cue placed along with the colour measures the
    // text's length.
    if (WorldText* label = hpField.Get()) label->text = IntExtensions::ToTrillionString(healthPoints, "##0.##", true);
    ShowHitPointColor();
}

void OrbBehaviour::ShowHitPointColor() {
    const bool safe = hpMinColor != hpMaxMaxColor && ComfortSettings::IsOn(EComfortOption::ColourBlindOrbs);
    // The last hit point takes the minimum colour outright: a child whose maximum is 1 stands at
    // fraction 1 and would otherwise show the full orb's colour. The safe palette handles this
    // case in Band.
    currentColor = healthPoints == 1 && !safe ? hpMinColor : ShownColorAt(GetHpPercentage());
    ShowCue(safe);
    for (const auto& handle : orbModelParticles) {
        if (ParticleSystem* particles = handle.Get()) {
            // The start colour serves particles still to come; those already in flight are
            // recoloured separately, or the old colour would linger.
            particles->SetStartColor(currentColor);
            particles->SetLiveParticlesColor(currentColor);
        }
    }
    for (const auto& handle : orbModelSprites)
        if (SpriteRenderer* sprite = handle.Get()) sprite->GetMaterial()->SetColor("_MainColor", currentColor);
}

void OrbBehaviour::Damage(int damage) {
    // An orb already at zero ignores further hits. This also ends the recursion of explosions: the
    // dying orb is still in the scene when Explode runs and can find itself or an orb that is
    // dying further up the call chain.
    if (healthPoints <= 0) return;
    if (Object().Name().find("Special") != std::string::npos) {
        const WeaponAbilitiesComponent* weapon = WeaponAbilities();
        damage += weapon ? Mathf::RoundToInt(weapon->WAOrbBonusDamage()) : 0;
    }
    healthPoints -= damage;
    LifeCheck(damage);
}

void OrbBehaviour::HandleDamage(int /*damage*/) {
    UpdateHealthPointsUI();
    // Hits during a pulse still update the label but start no second one, so punches do not pile
    // up on the scale. The flag is cleared through a handle because the orb may be gone when the
    // tween completes.
    if (bouncing) return;
    bouncing = true;
    const Handle<OrbBehaviour> self(this);
    Tween::PunchScale(&Object(), Vector3::One() * additiveScale, pulseDuration, pulseVibrato, pulseElasticity)
        .OnComplete([self] {
            if (OrbBehaviour* orb = self.Get()) orb->bouncing = false;
        });
}

void OrbBehaviour::ShowCue(bool shown) {
    SpriteRenderer* cue = hpCue.Get();
    if (cue == nullptr) return;
    cue->Object().SetActive(shown);
    const WorldText* label = hpField.Get();
    if (!shown || label == nullptr) return;
    cue->sprite = HitPointPalette::CueArt(HitPointPalette::Band(healthPoints, GetHpPercentage()));
    // Left of the number, which is centred: a bold digit is about 0.7 of the font size wide.
    const float halfText = 0.35f * label->fontSize * static_cast<float>(label->text.size());
    const float gap = 0.04f;
    const Vector3 at = label->GetTransform().LocalPosition();
    // With two characters at font size 0.4 the half text is 0.28; adding the gap of 0.04 and half
    // of a cue 0.2 wide puts the cue's centre 0.42 left of the label's.
    cue->GetTransform().SetLocalPosition({at.x - halfText - gap - cue->size.x * 0.5f, at.y, at.z});
}

// The hit-point test passes over orbs that have none yet or are dying.
void OrbBehaviour::OnComfortChanged(EComfortOption option) {
    // The colour and the cue only: an orb's label may say something else than its number ("?").
    if (option == EComfortOption::ColourBlindOrbs && healthPoints > 0) ShowHitPointColor();
}

// ---- Creation, removal, recovery ----

Event<OrbBehaviour&>& OrbBehaviour::Woken() {
    // Created at the first call and shared by all orbs, so a watcher can subscribe before any orb
    // exists.
    static Event<OrbBehaviour&> woken;
    return woken;
}

Event<OrbBehaviour&>& OrbBehaviour::Gone() {
    static Event<OrbBehaviour&> gone;
    return gone;
}

void OrbBehaviour::Awake() {
    orbBounce = GetComponent<OrbBounce>();
    coll = GetComponent<Collider2D>();
    hpField = GetComponentInChildren<WorldText>(true);
    if (orbModelParticles.empty())
        for (ParticleSystem* particles : Object().GetComponentsInChildren<ParticleSystem>(true))
            orbModelParticles.emplace_back(particles);
    if (orbModelSprites.empty())
        for (SpriteRenderer* sprite : Object().GetComponentsInChildren<SpriteRenderer>(true))
            orbModelSprites.emplace_back(sprite);

    // The same weight field is read again on removal, so it must not change while the orb lives,
    // or the saucer's count would stay off.
    if (SpawnerBehaviour* spawner = CurrentSpawner()) {
        spawner->AddOnScreenWeight(weight);
        countedOn = spawner;
    }

    if (AudioSource* source = deathAudioSource.Get(); source && !audioClips.empty()) {
        const ClipData& chosen =
            audioClips[static_cast<std::size_t>(Random::IntExclusive(0, static_cast<int>(audioClips.size())))];
        source->clip = chosen.clip;
        source->group = chosen.group;
    }

    // The scale found here is the size the orb grows to, so it has to be read before it is zeroed
    // and set before the orb wakes.
    const Vector3 scale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(Vector3::Zero());
    Tween::Scale(&Object(), scale, startScaleDuration);
    ComfortSettings::OnChanged().Add(this, &OrbBehaviour::OnComfortChanged);
    // Watchers are told while the scale is still zero and before SetHp has run, so they should not
    // rely on hit points here.
    Woken().Invoke(*this);
}

void OrbBehaviour::OnDestroy() {
    // Taken off the saucer it was counted on: an orb outliving its level (a boss's last children,
    // gone in the frame the next saucer came) must not lower the next level's weight.
    if (SpawnerBehaviour* spawner = countedOn.Get()) spawner->RemoveOnScreenWeight(weight);
    // Pairs with the Add in Awake; otherwise the event would go on calling an orb that no longer
    // exists.
    ComfortSettings::OnChanged().Remove(this, &OrbBehaviour::OnComfortChanged);
    Gone().Invoke(*this);
}

void OrbBehaviour::Update() {
    const Vector3 p = GetTransform().Position();
    // An orb that has fallen out of the world comes back in at the top, near the middle, at its
    // old depth.
    if (p.y < yStartTeleport)
        GetTransform().SetPosition({Random::Range(-xOffsetEndTeleport, xOffsetEndTeleport), yEndTeleport, p.z});
}

// ---- Shot contact ----

void OrbBehaviour::OnTriggerEnter2D(Collider2D& other) {
    // Only the spark is made here; this contact takes no hit points.
    if (other.Object().Layer() != projectileLayer || !hitVFX) return;
    const Collider2D* own = coll.Get();
    ShowHit(own ? own->ClosestPoint(other.GetTransform().Position().XY()) : GetTransform().Position().XY());
}

void OrbBehaviour::ShowHit(Vector2 point) {
    // A touch straight to the right gives 0 - 90 = -90 degrees, turning the effect's up to the
    // right. A touch at the very centre has no direction and leaves the effect unturned.
    const Vector2 outward = point - GetTransform().Position().XY();
    // The effect sprays along its own up.
    const float angle = outward.SqrMagnitude() > 0.f ? std::atan2(outward.y, outward.x) * Mathf::Rad2Deg - 90.f : 0.f;
    // From the scene's pool: a spark switches itself off at its end and is used again.
    SceneObject* hit = GetScene().Facility<TemplatePools>().Of(hitVFX).Lend(
        Vector3{point.x, point.y, GetTransform().Position().z}, Quaternion::Euler(0.f, 0.f, angle), &Object());
    if (hit == nullptr) return;
    ParticleSystem* particles = hit->GetComponentInChildren<ParticleSystem>(true);
    // An effect that will not switch itself off is destroyed on a timer instead, after one second
    // if it has no particles to tell its duration.
    if (particles == nullptr || !particles->switchOffWhenDone) {
        GetScene().Destroy(hit, particles != nullptr ? particles->duration : 1.f);
        if (particles == nullptr) return;
    }
    if (hitAlpha < 0.f) hitAlpha = particles->StartColor().a;
    particles->SetStartColor(ShownColorAt(GetHpPercentage()).WithAlpha(hitAlpha));
}

// ---- Death ----

void OrbBehaviour::HandleDeath(int damage) {
    Split();
    const Vector3 position = GetTransform().Position();
    GameManager* manager = GameManager::Instance();
    if (dropCoins && manager && manager->GetWalletManager()) manager->GetWalletManager()->DropCoins(position);
    if (incrementProgression && manager) manager->OnLevelAdvance.Invoke(weight);
    if (manager && manager->PlayerProgression()) manager->PlayerProgression()->AddDestroyedOrb(1);
    PlayDeathSound();
    ShowDeathEffect();
    Explode(damage);
    // Last, since the steps above still read this orb's position, scale and sound source.
    GetScene().Destroy(&Object());
}

void OrbBehaviour::Split() {
    if (!childOrb || spawnForces.empty()) return;
    // Taken from the maximum, as the remaining hit points are zero or less by now: 9 gives
    // children of 4, and 1 gives 0, raised to 1.
    const int childHp = std::max(1, hpMax / 2);
    const Vector3 position = GetTransform().Position();
    const WeaponAbilitiesComponent* weapon = WeaponAbilities();
    const CowAbilitiesComponent* cow = CowAbilities();
    SpawnerBehaviour* spawner = CurrentSpawner();
    bool bonusMade = false;
    for (const Vector2 force : spawnForces) {
        // The weapon is asked first, then the cow with a fresh draw; one bonus child per death at most.
        auto asks = [&](float p) { return p != 0.f && !bonusMade && p >= Random::Value() && AvaiableBonuses() >= 1; };
        // A chance of 0.25 passes on draws up to 0.25; the test against zero stops a draw of
        // exactly 0 from passing an absent ability. If no bonus orb data is at hand, a normal
        // child is made and a later one may ask again.
        const bool bonus = (weapon && asks(weapon->WADropBonus())) || (cow && asks(cow->CADropBonus()));
        OrbBehaviour* child = nullptr;
        if (bonus && spawner && spawner->GetOrbBonusData()) {
            child = spawner->GetOrbBonusData()->Instantiate(position);
            bonusMade = true;
        } else if (SceneObject* made = GetScene().Instantiate(childOrb, position, Quaternion::Identity())) {
            child = made->GetComponent<OrbBehaviour>();
        }
        if (child) child->InitAddingForce(childHp, force);
    }
}

void OrbBehaviour::PlayDeathSound() {
    AudioSource* source = deathAudioSource.Get();
    if (source == nullptr) return;
    // Detached first, so that destroying the orb does not cut the sound off; the freed object is
    // removed once its clip has played.
    source->Object().SetParent(nullptr);
    source->Play();
    GetScene().Destroy(&source->Object(), source->clip ? static_cast<float>(source->clip->Length()) : 0.f);
}

void OrbBehaviour::ShowDeathEffect() {
    if (!deathVFXTemplate) return;
    SceneObject* effect = GetScene().Instantiate(deathVFXTemplate, GetTransform().Position() + Vector3{0.f, 0.f, 0.1f},
                                                 Quaternion::Identity());
    if (effect == nullptr) return;
    // The current scale is copied, so an orb killed while still growing leaves a smaller effect.
    effect->transform.SetLocalScale(GetTransform().LocalScale());
    GetScene().Destroy(effect, EffectLength(*effect));
}

void OrbBehaviour::Explode(int damage) {
    const CowAbilitiesComponent* cow = CowAbilities();
    if (cow == nullptr || cow->CAExplosionRadius() <= 0.f) return;
    for (Collider2D* collider : Physics2D::OverlapCircleAll(GetTransform().Position().XY(), cow->CAExplosionRadius())) {
        // The list was gathered before any damage, and each hit may kill orbs and set off their
        // own explosions, so every collider is checked again before use. Those not belonging to an
        // orb are passed over.
        if (!collider->IsAlive() || collider->GetComponentInParent<OrbBehaviour>() == nullptr) continue;
        if (IDamageable* target = collider->GetComponentInParent<IDamageable>()) target->Damage(damage);
    }
}

}  // namespace moo
