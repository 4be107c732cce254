#pragma once
// Where the sources' sounds go: the SDL_mixer device, or a recording of the mix. A source starts a
// voice for each sound and steers it by its id.

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace moo::detail {

/// A sound playing on an output; 0 is none.
using VoiceId = std::uint64_t;

/// How loud a voice plays in each channel: its volume, turned by a pan from -1 (left) to 1 (right)
/// with equal power, so that a sound keeps its loudness as it moves and a centred one plays at its
/// volume in both channels.
struct VoiceLevel {
    float volume = 1.f;
    float pan = 0.f;

    float Left() const { return Gain(std::cos(Angle())); }
    float Right() const { return Gain(std::sin(Angle())); }

private:
    float Angle() const { return (std::fmin(std::fmax(pan, -1.f), 1.f) + 1.f) * std::numbers::pi_v<float> / 4.f; }
    float Gain(float share) const { return volume * std::numbers::sqrt2_v<float> * share; }
};

class VoiceOutput {
public:
    virtual ~VoiceOutput() = default;

    /// Plays from an offset in seconds; 0 when the sound cannot be played.
    virtual VoiceId Start(const AudioClipRef& clip, double offset, bool loop, VoiceLevel level) = 0;
    virtual void SetLevel(VoiceId voice, VoiceLevel level) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Once a frame: frees what has ended (and moves the output's own clock on).
    virtual void Reclaim() = 0;
    virtual int BusyChannels() const = 0;
};

}  // namespace moo::detail
