#pragma once
// Where the sources' sounds go: the SDL_mixer device, or a recording of the mix. A source starts a
// voice for each sound and steers it by its id.

#include "platform/audio/AudioClip.h"

#include <cstdint>

namespace moo::detail {

/// A sound playing on an output; 0 is none.
using VoiceId = std::uint64_t;

class VoiceOutput {
public:
    virtual ~VoiceOutput() = default;

    /// Plays from an offset in seconds; 0 when the sound cannot be played.
    virtual VoiceId Start(const AudioClipRef& clip, double offset, bool loop, float volume) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Once a frame: frees what has ended (and moves the output's own clock on).
    virtual void Reclaim() = 0;
    virtual int BusyChannels() const = 0;
};

}  // namespace moo::detail
