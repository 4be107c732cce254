#pragma once
// The sound device through SDL_mixer: one channel per playing sound, its volume and panning set per
// channel.
// The first channels are kept for loops, so a burst of effects never leaves the music without one.

#include "platform/audio/detail/VoiceOutput.h"

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace moo::detail {

class MixerOutput : public VoiceOutput {
public:
    static constexpr int ChannelCount = 32;
    static constexpr int LoopChannels = 4;

    /// The opened device, or null with the reason.
    static std::unique_ptr<MixerOutput> Open(std::string& whyNot);
    /// Waits until SDL has let go of a driver that opened no device, which it does on a thread of
    /// its own: letting go waits for the driver's watch for new devices to wake, a tenth of a
    /// second the first frame would otherwise wait for. Open and the audio system's shutdown call it.
    static void AwaitReleased();
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;
    ~MixerOutput() override;

    /// Plays from an offset in seconds; 0 when every channel is busy.
    VoiceId Start(const AudioClipRef& clip, double offset, bool loop, VoiceLevel level) override;
    void SetLevel(VoiceId voice, VoiceLevel level) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    /// Frees the channels whose sound has ended.
    void Reclaim() override;
    int BusyChannels() const override;

private:
    MixerOutput() = default;

    struct Channel {
        VoiceId id = 0;
        AudioClipRef clip;
        // A loop started mid-way plays a copy turned to begin at that point, so that it still wraps seamlessly.
        std::vector<std::int16_t> turned;
        Mix_Chunk chunk{};
        // The panning last handed to SDL_mixer, which locks the device to change it.
        std::array<Uint8, 2> panning{255, 255};
    };
    /// The channel playing that voice, or -1 when it has ended or was replaced.
    int ChannelOf(VoiceId voice) const;
    int FreeChannel(int from, int to) const;
    /// Sets the channel's volume and panning; `always` where the panning SDL_mixer has is unknown.
    void ApplyLevel(int c, VoiceLevel level, bool always);

    std::array<Channel, ChannelCount> channels;
    std::uint64_t serial = 0;
};

}  // namespace moo::detail
