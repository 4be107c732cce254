/*
 * Simulates and draws a system of short-lived particles. Each Update ages and moves the living,
 * then emits new ones from the rate and the bursts, and ends the run once emission has stopped and
 * the last particle has died. The emitting flag covers births only, while playing lasts as long as
 * there is anything to simulate. Positions are kept in the emitter's space or the world's
 * according to simulationSpace, so Emit, Simulate, Bounds and Draw must agree on it.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureStore.h"

#include <algorithm>
#include <cmath>

namespace moo {

namespace {

constexpr float gravity = 9.81f;

// The emitter's placement, read once so that a loop over particles need not ask the transform
// again. Apply scales, turns and then moves a point, dropping depth.
struct Frame {
    Vector3 origin;
    Quaternion rotation;
    Vector2 scale;
    Vector2 Apply(Vector2 p) const {
        const Vector3 turned = rotation * Vector3{p.x * scale.x, p.y * scale.y, 0.f};
        return {origin.x + turned.x, origin.y + turned.y};
    }
};

Frame FrameOf(const Transform& t) {
    const Vector3 s = t.LossyScale();
    return {t.Position(), t.Rotation(), {s.x, s.y}};
}

}  // namespace

void ParticleSystem::Awake() {
    // Its own generator, seeded from the engine's, so effects draw little from the game's stream.
    rng = Random::Next() | 1u;
    // The largest value the size curve reaches, which Bounds and Draw use as a limit. The keys
    // alone are not enough, as a curve may rise above them in between, so 17 evenly spaced samples
    // are checked too.
    largestSizeFactor = 1.f;
    if (!sizeOverLifetime.Empty()) {
        largestSizeFactor = 0.f;
        for (const CurveKey& k : sizeOverLifetime.Keys()) largestSizeFactor = std::max(largestSizeFactor, k.value);
        for (int i = 0; i <= 16; ++i)
            largestSizeFactor = std::max(largestSizeFactor, sizeOverLifetime.Evaluate(static_cast<float>(i) / 16.f));
    }
    // Only room set aside in advance; the limit itself is kept by Emit. The clamp turns a negative
    // limit into 0 and keeps a huge one from claiming memory up front.
    particles.reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, 100000)));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // The first switch-on keeps the seed drawn in Awake; only later ones draw again.
    if (newSeedWhenSwitchedOnAgain && switchedOnBefore) rng = Random::Next() | 1u;
    switchedOnBefore = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop(EStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? moo::Time::UnscaledDeltaTime() : moo::Time::DeltaTime()); }

// Does nothing while still emitting. After a Stop that left particles alive it restarts the clock
// and the delay, and those particles live on beside the new ones.
void ParticleSystem::Play() {
    if (playing && emitting) return;
    playing = true;
    emitting = true;
    time = 0.f;
    emitDebt = 0.f;
    delayLeft = startDelay;
    firstStep = true;
}

// Without clearing, playing stays true while particles remain, so that Simulate carries them to
// their end and then turns it off.
void ParticleSystem::Stop(EStopBehavior behavior) {
    emitting = false;
    if (behavior == EStopBehavior::StopEmittingAndClear) particles.clear();
    if (particles.empty()) playing = false;
}

void ParticleSystem::SetLiveParticlesColor(Color c) {
    for (Particle& p : particles) p.color = c;
}

// The state must not be 0, which the shifts would never leave; this is why seeds are or-ed with 1.
// The top 24 bits divided by 2^24 fit a float exactly and give 0 up to just under 1.
float ParticleSystem::NextUnit() {
    // xorshift64*: fast, and plenty for effects.
    rng ^= rng >> 12;
    rng ^= rng << 25;
    rng ^= rng >> 27;
    return static_cast<float>((rng * 2685821657736338717ull) >> 40) / static_cast<float>(1u << 24);
}

float ParticleSystem::Pick(Range r) { return r.min + (r.max - r.min) * NextUnit(); }

// Particles beyond maxParticles are dropped, not postponed. EmitOne appends them relative to the
// emitter, and in world space the new tail, from first on, is then moved into place.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const std::size_t first = particles.size();
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) EmitOne();
    if (simulationSpace == ESimulationSpace::World && particles.size() > first) {
        // The emitter stands still within one call: its place is read once for all of them.
        const Frame f = FrameOf(GetTransform());
        for (std::size_t i = first; i < particles.size(); ++i) {
            Particle& p = particles[i];
            p.position = f.Apply(p.position);
            // Velocity is turned with the emitter but not scaled by it.
            const Vector3 v = f.rotation * Vector3{p.velocity.x, p.velocity.y, 0.f};
            p.velocity = {v.x, v.y};
        }
    }
    // Lets particles from a direct call live and die without Play; emitting is left as it was.
    if (!particles.empty()) playing = true;
}

void ParticleSystem::EmitOne() {
    Vector2 position;
    Vector2 direction;
    if (shape == EShape::Circle) {
        const float angle = NextUnit() * 2.f * Mathf::Pi;
        direction = {std::cos(angle), std::sin(angle)};
        // The square root spreads births evenly over the disc's area; without it they would crowd
        // at the centre. Half of them land beyond 0.71 of the radius.
        position = direction * (shapeRadius * std::sqrt(NextUnit()));
    } else {
        // The other shape sends particles around the emitter's up direction, within shapeAngle
        // degrees to either side, from a line reaching shapeRadius each way.
        const float spread = (NextUnit() * 2.f - 1.f) * shapeAngle * Mathf::Deg2Rad;
        direction = {-std::sin(spread), std::cos(spread)};
        position = {(NextUnit() * 2.f - 1.f) * shapeRadius, 0.f};
    }
    // Relative to the emitter; Emit places world-space ones.
    Particle p;
    // The lower limit matters because Draw divides by the lifetime.
    p.lifetime = std::max(Pick(startLifetime), 1e-3f);
    p.size = Pick(startSize);
    p.color = startColor;
    p.position = position;
    p.velocity = direction * Pick(startSpeed);
    particles.push_back(p);
}

// The start is included and the end is not, so a burst exactly at the end of one step is left to
// the step that starts there.
void ParticleSystem::FireBursts(float from, float to) {
    for (const Burst& b : bursts)
        if (b.time >= from && (b.time < to || (firstStep && b.time <= 0.f))) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    // Not playing: nothing alive and nothing to emit.
    if (!playing) return;
    if (dt < 0.f) dt = 0.f;
    // Particles first, so that the ones born this step start at their birth point.
    Vector2 pull{0.f, -gravity * gravityModifier};
    // Local particles are turned with the emitter when drawn, so the pull is turned the other way
    // first and still points down in the world.
    if (simulationSpace == ESimulationSpace::Local && gravityModifier != 0.f) {
        const Vector3 local = GetTransform().Rotation().Inverse() * Vector3{pull.x, pull.y, 0.f};
        pull = {local.x, local.y};
    }
    // A dead particle takes the last one's place; the dead gathered at the end go in one step.
    const Vector2 pullStep = pull * dt;
    Particle* p = particles.data();
    Particle* last = p + particles.size();
    // After a replacement p stays where it is, so the particle moved in is aged in this same pass.
    // If B dies in A B C D, the list becomes A D C; the order of particles is not kept.
    while (p != last) {
        p->age += dt;
        if (p->age >= p->lifetime) {
            *p = *--last;
            continue;
        }
        p->velocity += pullStep;
        p->position += p->velocity * dt;
        ++p;
    }
    particles.erase(particles.begin() + (last - particles.data()), particles.end());

    if (playing && emitting) {
        // Only what the delay leaves of the step counts: with 0.01 of delay left and a step of
        // 0.02, emission runs for 0.01.
        float step = dt;
        if (delayLeft > 0.f) {
            const float wait = std::min(delayLeft, step);
            delayLeft -= wait;
            step -= wait;
        }
        if (delayLeft <= 0.f && (step > 0.f || firstStep)) {
            const float from = time;
            time += step;
            // Carries the fraction of a particle over. At 30 a second and steps of 0.02 the debt
            // goes 0.6, then 1.2, which emits one and keeps 0.2.
            emitDebt += rateOverTime * step;
            const int steady = static_cast<int>(emitDebt);
            emitDebt -= static_cast<float>(steady);
            Emit(steady);
            const float end = std::max(duration, 1e-3f);
            if (time >= end) {
                FireBursts(from, end + 1e-6f);
                if (looping) {
                    // The overshoot goes into the next cycle: with a duration of 2, time 2.02
                    // becomes 0.02, and bursts up to there fire now instead of being lost.
                    time = std::fmod(time - end, end);
                    firstStep = true;
                    FireBursts(0.f, time);
                } else {
                    time = end;
                    emitting = false;
                }
            } else {
                FireBursts(from, time);
            }
            firstStep = false;
        }
    }
    if (!emitting && particles.empty() && playing) {
        playing = false;
        if (switchOffWhenDone && !looping) Object().SetActive(false);
    }
}

// Boxes the particle centres, then pads by half the largest size possible: size 0.5 with a curve
// peak of 2 and scale 1 gives 0.5 on each side. Without particles it is a point at the emitter.
// World particles ignore the emitter's scale, as in Draw.
Bounds2D ParticleSystem::Bounds() const {
    const Frame f = FrameOf(GetTransform());
    if (particles.empty()) return {f.origin.XY(), {0.f, 0.f}};
    const bool local = simulationSpace == ESimulationSpace::Local;
    float largest = 0.f;
    Bounds2D b;
    bool first = true;
    for (const Particle& p : particles) {
        const Vector2 c = local ? f.Apply(p.position) : p.position;
        largest = std::max(largest, p.size);
        if (first) {
            b = {c, {0.f, 0.f}};
            first = false;
        } else {
            b.Encapsulate(c);
        }
    }
    const float scale = local ? std::max(std::abs(f.scale.x), std::abs(f.scale.y)) : 1.f;
    const float pad = largest * largestSizeFactor * scale * 0.5f;
    b.extents += Vector2{pad, pad};
    return b;
}

void ParticleSystem::Draw(RenderContext& context) {
    if (particles.empty()) return;
    const bool local = simulationSpace == ESimulationSpace::Local;
    const Frame f = FrameOf(GetTransform());
    const float scale = local ? std::max(std::abs(f.scale.x), std::abs(f.scale.y)) : 1.f;
    const float ppu = context.pixelsPerUnit;
    const Material* material = DrawMaterial();
    // The light's alpha is set to 1, so light changes colour but never fades a particle.
    const Color tint = (material ? material->MainColor() : Color::White()) * context.light.WithAlpha(1.f);

    // One rasterisation for the whole system keeps one batch on the GPU; in software every
    // particle gets art of its own size, which blits faster than scaling.
    static const std::string disc = "#circle";
    const std::string& art = particleArt.empty() ? disc : particleArt;
    // Taken from the largest start size, not the living particles, so the shared raster does not
    // change size as they age. The cap bounds its memory.
    const float largestPx = std::min(startSize.max * largestSizeFactor * scale * ppu, 1024.f);
    const int sharedPx = context.RasterSize(largestPx);
    SDL_Texture* shared = context.software ? nullptr : context.textures->Get(art, sharedPx, sharedPx);
    if (!context.software && shared == nullptr) return;
    const float artAspect = particleArt.empty() ? 1.f : context.textures->Library().NaturalAspect(particleArt);

    const bool sized = !sizeOverLifetime.Empty();
    const bool coloured = !colorOverLifetime.Empty();
    for (const Particle& p : particles) {
        const float life = p.age / p.lifetime;
        const float sizeFactor = sized ? sizeOverLifetime.Evaluate(life) : 1.f;
        const float half = p.size * sizeFactor * scale * ppu * 0.5f;
        if (half <= 0.f) continue;
        Color c = p.color * tint;
        if (coloured) c = c * colorOverLifetime.Evaluate(life);
        if (RenderContext::ToSdl(c).a == 0) continue;
        const Vector2 centre = context.WorldToPixel(local ? f.Apply(p.position) : p.position);
        // The longer side gets the full size: with half = 10, an aspect of 2 gives 10 by 5 and an
        // aspect of 0.5 gives 5 by 10.
        const float halfW = artAspect >= 1.f ? half : half * artAspect;
        const float halfH = artAspect >= 1.f ? half / artAspect : half;
        SDL_FPoint corners[4] = {{centre.x - halfW, centre.y - halfH},
                                 {centre.x + halfW, centre.y - halfH},
                                 {centre.x + halfW, centre.y + halfH},
                                 {centre.x - halfW, centre.y + halfH}};
        SDL_Color color = RenderContext::ToSdl(c);
        // Null here means the software back end, since a failed shared texture has already
        // returned above.
        if (shared == nullptr) {
            // Particles of a steady colour are drawn from tinted copies; fading ones keep SDL's modulation.
            const TextureStore::Raster raster =
                context.ArtFor(art, context.RasterSize(halfW * 2.f), context.RasterSize(halfH * 2.f), color);
            context.AddRaster(raster, corners, false, false, color);
            continue;
        }
        context.AddQuad(shared, corners, color);
    }
}

}  // namespace moo
