/*
 * Renders a recipe into one buffer, then adds echo and scales the result to the recipe's peak.
 * Synthesize walks the notes of each part, has RenderVoice add every oscillator layer into a note
 * buffer, and mixes that buffer in at the note's start. RenderVoice moves pitch and filter once
 * per control block but the envelope on every sample. Noise is seeded from the note itself, which
 * keeps the output repeatable. Scaling comes last because overlapping notes and echoes change the
 * level.
 */
#include "platform/audio/detail/Synthesizer.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <tuple>

namespace moo::detail {
namespace {

constexpr double Rate = AudioClip::SampleRate;
// Pitch and filter sweeps are recomputed every few samples: inaudible, and far cheaper.
constexpr std::size_t ControlBlock = 16;

// Attack rises in a straight line; decay and release fall along a squared curve. Release starts
// from the level reached at hold: with an attack of 0.1 s and a hold of 0.05 s it falls from 0.5,
// not from 1, so short notes do not jump. Zero-length stages are passed over before their
// division.
float EnvelopeAt(const Envelope& e, double t, double hold) {
    const auto held = [&e](double x) {
        if (x < e.attack) return x / e.attack;
        x -= e.attack;
        if (x < e.decay) {
            const double u = 1.0 - x / e.decay;
            return e.sustain + (1.0 - e.sustain) * u * u;
        }
        return static_cast<double>(e.sustain);
    };
    if (t < hold) return static_cast<float>(held(t));
    const double r = t - hold;
    if (r >= e.release) return 0.f;
    const double u = 1.0 - r / e.release;
    return static_cast<float>(held(hold) * u * u);
}

// Band-limited step correction, so square and saw edges do not alias into a hiss.
double PolyBlep(double t, double dt) {
    // The correction runs from -1 to 0 just after a step and from 0 to 1 just before it, so both
    // sides of an edge from -1 to 1 meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Xorshift never leaves a zero state, so the seed must not be 0; RenderVoice sets its lowest bit
// for that.
struct NoiseSource {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

void RenderVoice(const Voice& v, float noteHz, double hold, std::uint32_t seed, std::vector<float>& out) {
    const double baseHz = v.frequency > 0.f ? v.frequency : noteHz * std::exp2(v.transpose / 12.0);
    const double slideTime = v.slideTime > 0.f ? v.slideTime : std::max(hold, 1e-3);
    const double sweepTime = std::max(hold, 1e-3);
    const std::size_t count = std::min(out.size(), static_cast<std::size_t>((hold + v.envelope.release) * Rate) + 1);
    // A duty of 0.25 averages 0.25 - 0.75 = -0.5, which is taken off to centre the wave.
    const double dcOffset = v.wave == EWave::Square ? 2.0 * v.duty - 1.0 : 0.0;

    double phase = 0.0;
    NoiseSource noise{seed | 1u};
    float held = noise.Next();
    // One filter state per pass, so v.poles may be at most 4.
    float poles[4] = {0.f, 0.f, 0.f, 0.f};

    for (std::size_t block = 0; block < count; block += ControlBlock) {
        const double t = static_cast<double>(block) / Rate;
        double semis = v.slide * std::min(t / slideTime, 1.0);
        if (v.vibratoDepth > 0.f && t > v.vibratoDelay) {
            const double fadeIn = std::min((t - v.vibratoDelay) / 0.1, 1.0);
            semis += v.vibratoDepth * fadeIn * std::sin(2.0 * std::numbers::pi * v.vibratoRate * t);
        }
        // Capped at one cycle per sample, so the single subtraction below is enough to keep phase
        // under 1.
        const double dt = std::min(baseHz * std::exp2(semis / 12.0) / Rate, 1.0);
        float alpha = 1.f;
        if (v.lowPass > 0.f) {
            const double u = std::min(t / sweepTime, 1.0);
            // The cutoff moves by equal ratios: on the way from 4000 to 1000 Hz it is at 2000
            // halfway.
            const double cutoff = v.lowPass * std::pow(std::max(v.lowPassEnd, 1.f) / v.lowPass, u);
            alpha = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / Rate));
        }

        const std::size_t blockEnd = std::min(block + ControlBlock, count);
        for (std::size_t i = block; i < blockEnd; ++i) {
            double s = 0.0;
            switch (v.wave) {
                case EWave::Square: {
                    s = phase < v.duty ? 1.0 : -1.0;
                    s += PolyBlep(phase, dt);
                    // Shifts the phase so the falling edge sits where PolyBlep expects a step: at
                    // duty 0.5, phase 0.5 becomes 0 and 0.49 becomes 0.99.
                    const double fall = phase < v.duty ? phase - v.duty + 1.0 : phase - v.duty;
                    s -= PolyBlep(fall, dt);
                    s -= dcOffset;
                    break;
                }
                case EWave::Saw:
                    s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                    break;
                case EWave::Triangle:
                    s = 1.0 - 4.0 * std::abs(phase - 0.5);
                    break;
                case EWave::Sine:
                    s = std::sin(2.0 * std::numbers::pi * phase);
                    break;
                case EWave::Noise:
                    s = held;
                    break;
            }
            phase += dt;
            // Noise takes a new value once per cycle, so the voice's frequency sets how fast it
            // changes.
            if (phase >= 1.0) {
                phase -= 1.0;
                held = noise.Next();
            }
            auto x = static_cast<float>(s);
            if (v.lowPass > 0.f) {
                for (int p = 0; p < v.poles; ++p) {
                    poles[p] += alpha * (x - poles[p]);
                    x = poles[p];
                }
            }
            out[i] += x * v.gain * EnvelopeAt(v.envelope, static_cast<double>(i) / Rate, hold);
        }
    }
}

}  // namespace

std::vector<float> Synthesize(const ClipRecipe& recipe) {
    const auto length = static_cast<std::size_t>(std::llround(recipe.length * Rate));
    std::vector<float> mix(length, 0.f);
    if (length == 0) return mix;

    // Sequences repeat the same notes many times; each distinct one is rendered once.
    using NoteKey = std::tuple<std::size_t, std::uint32_t, std::size_t>;
    std::map<NoteKey, std::vector<float>> rendered;

    for (std::size_t p = 0; p < recipe.parts.size(); ++p) {
        const Part& part = recipe.parts[p];
        const double release = LongestRelease(part.instrument);
        for (const Note& note : part.notes) {
            const auto holdSamples = static_cast<std::size_t>(std::llround(note.hold * Rate));
            // Velocity is not in the key because it is applied while mixing.
            const NoteKey key{p, std::bit_cast<std::uint32_t>(note.frequency), holdSamples};
            auto it = rendered.find(key);
            if (it == rendered.end()) {
                std::vector<float> samples(static_cast<std::size_t>((note.hold + release) * Rate) + 1, 0.f);
                const auto seed = static_cast<std::uint32_t>(0x9E3779B9u * (p + 1)) ^
                                  std::bit_cast<std::uint32_t>(note.frequency) ^
                                  static_cast<std::uint32_t>(holdSamples);
                for (const Voice& v : part.instrument) RenderVoice(v, note.frequency, note.hold, seed, samples);
                it = rendered.emplace(key, std::move(samples)).first;
            }
            const std::vector<float>& samples = it->second;
            const auto start = static_cast<std::size_t>(std::llround(note.start * Rate));
            for (std::size_t i = 0; i < samples.size(); ++i) {
                std::size_t at = start + i;
                if (at >= length) {
                    if (!recipe.loop) break;
                    at %= length;
                }
                mix[at] += samples[i] * note.velocity;
            }
        }
    }

    if (recipe.echoFeedback > 0.f) {
        const auto delay = static_cast<std::size_t>(std::llround(recipe.echoDelay * Rate));
        // Echoes are taken from this dry copy, so they do not feed on each other. With feedback
        // 0.5 the gains run 0.5, 0.25 and on to about 0.016, six echoes; feedback must be below 1
        // for the loop to end.
        const std::vector<float> dry = mix;
        float gain = recipe.echoFeedback;
        for (std::size_t offset = delay; gain > 0.01f && delay > 0; offset += delay, gain *= recipe.echoFeedback) {
            for (std::size_t i = 0; i < length; ++i) {
                if (i >= offset) {
                    mix[i] += gain * dry[i - offset];
                } else if (recipe.loop) {
                    // With length 10 and offset 13, sample 2 takes dry sample 9, whose echo falls
                    // at 22 and wraps to 2.
                    mix[i] += gain * dry[(i + length - offset % length) % length];
                }
            }
        }
    }

    float peak = 0.f;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    // A silent mix has no peak to divide by and stays as it is.
    if (peak > 0.f) {
        const float scale = recipe.peak / peak;
        for (float& s : mix) s *= scale;
    }
    return mix;
}

}  // namespace moo::detail
