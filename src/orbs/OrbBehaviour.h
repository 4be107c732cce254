#pragma once
// An orb in play: hit points on a label and in its colour, a weight counted on screen, and on death
// the split into children, the drops, the sound, the effect and the cow's explosion ability.

#include "core/ComfortSettings.h"
#include "orbs/ClipData.h"
#include "orbs/DamageableBehaviour.h"
#include "orbs/IDamager.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

#include <vector>

namespace moo {

class AudioSource;
class Collider2D;
class OrbBounce;
class ParticleSystem;
class SpawnerBehaviour;
class SpriteRenderer;
class WorldText;

class OrbBehaviour : public DamageableBehaviour, public IDamager {
public:
    int weight = 1;
    float hSpeedMin = 0.1f;
    float hSpeedMax = 1.f;
    bool dropCoins = false;
    /// Advances the level's progress bars by the weight on death.
    bool incrementProgression = false;
    /// Particle effect shown where a shot touches the orb.
    Template hitVFX;
    float startScaleDuration = 0.5f;
    /// Strength, duration, vibrato and elasticity of the pulse on a survived hit.
    float additiveScale = 0.1f;
    float pulseDuration = 0.15f;
    int pulseVibrato = 3;
    float pulseElasticity = 1.f;
    Color hpMaxMaxColor = Color::Red();
    Color hpMinColor{0.f, 1.f, 0.f, 1.f};
    /// The orb's particle body; all particle systems among its children when left empty.
    std::vector<Handle<ParticleSystem>> orbModelParticles;
    /// The white orb art tinted with the current colour (through "_MainColor"); all sprites among
    /// its children when left empty.
    std::vector<Handle<SpriteRenderer>> orbModelSprites;
    /// The shape beside the number, shown with colour-blind safe orbs on a tinted orb; optional.
    Handle<SpriteRenderer> hpCue;
    /// Spawned on death, one per entry of spawnForces; none means no split.
    Template childOrb;
    std::vector<Vector2> spawnForces;
    /// Animated; destroyed after the length of its current state.
    Template deathVFXTemplate;
    Handle<AudioSource> deathAudioSource;
    /// Candidate death sounds; one is picked when the orb is made.
    std::vector<ClipData> audioClips;
    float yStartTeleport = -70.f;
    float yEndTeleport = 70.f;
    float xOffsetEndTeleport = 0.5f;

    /// For orbs from the spawner: hit points, then a random horizontal speed one frame later.
    void Init(int hp);
    /// For children of a split: hit points, then the impulse one frame later.
    void InitAddingForce(int hp, Vector2 force);
    /// The hit points alone.
    void SetHp(int hp);

    int Weight() const { return weight; }
    Color CurrentColor() const { return currentColor; }
    Color GetDamageColor() const override { return currentColor; }
    /// The hit-point colour at a fraction of the maximum (clamped to [0, 1]).
    Color ColorAt(float fraction) const;

    /// Every orb as it wakes and as it goes, for watchers that keep their own list of orbs in play.
    static Event<OrbBehaviour&>& Woken();
    static Event<OrbBehaviour&>& Gone();

    void HandleDamage(int damage) override;
    void HandleDeath(int damage) override;
    void Damage(int damage) override;

protected:
    /// Does not fill the hit points: an orb has none until Init, InitAddingForce or SetHp.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void UpdateHealthPointsUI();
    /// The hit-point colour shown: the safe palette's band with colour-blind safe orbs.
    Color ShownColorAt(float fraction) const;

    Handle<OrbBounce> orbBounce;
    Handle<Collider2D> coll;
    Handle<WorldText> hpField;
    bool bouncing = false;
    Color currentColor = Color::White();

private:
    void ShowHit(Vector2 point);
    void Split();
    void PlayDeathSound();
    void ShowDeathEffect();
    void Explode(int damage);
    /// The colour of the hit points on the art and the particles, and the cue beside the number.
    void ShowHitPointColor();
    void OnComfortChanged(EComfortOption option);
    void ShowCue(bool shown);

    /// The saucer whose weight on screen counts this orb.
    Handle<SpawnerBehaviour> countedOn;
    /// Read from the hit effect's particle colour at the first hit (the template is a factory).
    float hitAlpha = -1.f;
};

}  // namespace moo
