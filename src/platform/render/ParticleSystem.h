#pragma once
// A particle emitter drawn as a renderer: bursts and a steady rate over a duration (looping or
// once), particles with lifetime, speed, size, colour over life and gravity, emitted from a
// circle or a cone, simulated in world or local space. Particles are the art "particleArt"
// (an SVG) or a smooth disc, tinted by their colour, the material's "_MainColor" and the light.

#include "platform/core/Curve.h"
#include "platform/render/ColorGradient.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace moo {

class ParticleSystem : public Renderer {
public:
    struct Range {
        float min = 1.f;
        float max = 1.f;
    };
    struct Burst {
        float time = 0.f;  // seconds into the duration
        int count = 10;
    };
    struct Particle {
        Vector2 position;  // world, or relative to the emitter in local space
        Vector2 velocity;
        float age = 0.f;
        float lifetime = 1.f;
        float size = 1.f;  // world units, before size over life
        Color color = Color::White();
    };
    enum class EShape { Circle, Cone };
    enum class ESimulationSpace { Local, World };
    enum class EStopBehavior { StopEmitting, StopEmittingAndClear };

    float duration = 1.f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.f;
    Range startLifetime{1.f, 1.f};
    Range startSpeed{2.f, 2.f};
    Range startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    /// Multiples of 9.81 units/s² pulling down.
    float gravityModifier = 0.f;
    float rateOverTime = 10.f;
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    /// Circle: from inside the radius, flying outward. Cone: from a line of the radius's half
    /// width, flying up (the emitter's up) within the angle on either side.
    EShape shape = EShape::Cone;
    float shapeRadius = 0.f;
    float shapeAngle = 25.f;
    ESimulationSpace simulationSpace = ESimulationSpace::Local;
    /// Size multiplier over normalised life (empty: 1).
    Curve sizeOverLifetime;
    /// Colour multiplier over normalised life (empty: white).
    ColorGradient colorOverLifetime;
    /// Runs on real time, going on while scaled time stands still.
    bool useUnscaledTime = false;
    /// Art name of one particle; empty draws a disc.
    std::string particleArt;
    /// For a pooled effect: each time it is switched on again it takes a new seed from the engine's
    /// generator, as a new copy would, so a seeded game draws the same numbers whether or not its
    /// effects are used again.
    bool newSeedWhenSwitchedOnAgain = false;
    /// A one-shot effect (not looping) switches its object off once it has played and its last
    /// particle is gone: a pooled effect goes back to its pool so.
    bool switchOffWhenDone = false;

    void Play();
    void Stop(EStopBehavior behavior = EStopBehavior::StopEmitting);
    void Clear() { particles.clear(); }
    /// Emits particles now, whether playing or not.
    void Emit(int count);
    /// Advances the system by a time step (the per-frame hook calls it).
    void Simulate(float dt);

    /// Emitting, or stopped emitting with particles still alive.
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing && emitting; }
    /// Seconds into the current cycle of the duration.
    float Time() const { return time; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }

    Color StartColor() const { return startColor; }
    void SetStartColor(Color c) { startColor = c; }
    /// Recolours every particle alive now (new ones keep the start colour).
    void SetLiveParticlesColor(Color c);

    Bounds2D Bounds() const override;
    void Draw(RenderContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Pick(Range r);
    float NextUnit();
    /// One particle, placed relative to the emitter.
    void EmitOne();
    void FireBursts(float from, float to);

    std::vector<Particle> particles;
    std::uint64_t rng = 0x9E3779B97F4A7C15ull;
    float time = 0.f;
    float delayLeft = 0.f;
    float emitDebt = 0.f;
    float largestSizeFactor = 1.f;
    bool playing = false;
    bool emitting = false;
    bool firstStep = true;
    bool switchedOnBefore = false;
};

}  // namespace moo
