#include "platform/audio/detail/MixerOutput.h"

#include "platform/audio/detail/AlsaMessages.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <future>

namespace moo::detail {
namespace {

// The low 6 bits of an id hold the channel, the rest the serial: serial 1 on channel 5 gives 64 +
// 5 = 69, and 69 & 63 is 5 again.
constexpr int ChannelBits = 6;
static_assert((1 << ChannelBits) >= MixerOutput::ChannelCount);

int ToMixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

Uint8 ToPanningByte(float share) { return static_cast<Uint8>(std::lround(std::clamp(share, 0.f, 1.f) * 255.f)); }

/// SDL letting go of a driver that opened no device.
std::future<void>& Releasing() {
    static std::future<void> releasing;
    return releasing;
}

}  // namespace

void MixerOutput::AwaitReleased() {
    if (!Releasing().valid()) return;
    Releasing().get();
    // The driver is gone already; this only counts the subsystem out, on the thread that counted it in.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerOutput> MixerOutput::Open(std::string& whyNot) {
    AwaitReleased();
    // Without a sound card the one line that says so is the game's own.
    RouteAlsaMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so clips can be handed over as they are.
    if (Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, AudioClip::ChannelCount, 1024, nullptr, 0) != 0) {
        whyNot = Mix_GetError();
        // Only the driver goes on the other thread: SDL's count of subsystems is not for two threads.
        Releasing() = std::async(std::launch::async, [] { SDL_AudioQuit(); });
        return nullptr;
    }
    Mix_AllocateChannels(ChannelCount);
    return std::unique_ptr<MixerOutput>(new MixerOutput());
}

MixerOutput::~MixerOutput() {
    // The members are destroyed after this body, so the channels are silenced while the chunks and
    // samples still exist.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerOutput::FreeChannel(int from, int to) const {
    for (int c = from; c < to; ++c)
        if (channels[static_cast<std::size_t>(c)].id == 0 || Mix_Playing(c) == 0) return c;
    return -1;
}

VoiceId MixerOutput::Start(const AudioClipRef& clip, double offset, bool loop, VoiceLevel level) {
    const std::size_t frames = clip ? clip->Frames() : 0;
    if (frames == 0) return 0;
    int c = loop ? FreeChannel(0, LoopChannels) : -1;
    if (c < 0) c = FreeChannel(LoopChannels, ChannelCount);
    if (c < 0) {
        Log::Debug("audio: every channel is busy; \"{}\" is not heard", clip->Name());
        return 0;
    }
    Channel& channel = channels[static_cast<std::size_t>(c)];
    Mix_HaltChannel(c);
    channel = Channel{};
    channel.clip = clip;

    const auto first = std::min(static_cast<std::size_t>(std::max(0.0, offset) * AudioClip::SampleRate), frames - 1);
    const std::vector<std::int16_t>& all = clip->Samples();
    const std::int16_t* data = all.data() + first * AudioClip::ChannelCount;
    std::size_t count = all.size() - first * AudioClip::ChannelCount;
    if (loop && first > 0) {
        channel.turned.assign(all.begin() + static_cast<std::ptrdiff_t>(first * AudioClip::ChannelCount), all.end());
        channel.turned.insert(channel.turned.end(), all.begin(),
                              all.begin() + static_cast<std::ptrdiff_t>(first * AudioClip::ChannelCount));
        data = channel.turned.data();
        count = channel.turned.size();
    }
    // The chunk only borrows the samples, which the channel keeps alive until it is reused.
    channel.chunk.allocated = 0;
    channel.chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(data));
    channel.chunk.alen = static_cast<Uint32>(count * sizeof(std::int16_t));
    channel.chunk.volume = MIX_MAX_VOLUME;

    ApplyLevel(c, level, true);
    if (Mix_PlayChannel(c, &channel.chunk, loop ? -1 : 0) < 0) {
        Log::Warning("audio: \"{}\" cannot be played: {}", clip->Name(), Mix_GetError());
        channel = Channel{};
        return 0;
    }
    channel.id = (++serial << ChannelBits) | static_cast<VoiceId>(c);
    return channel.id;
}

int MixerOutput::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const auto c = static_cast<int>(voice & ((1u << ChannelBits) - 1));
    return c < ChannelCount && channels[static_cast<std::size_t>(c)].id == voice ? c : -1;
}

void MixerOutput::SetLevel(VoiceId voice, VoiceLevel level) {
    if (const int c = ChannelOf(voice); c >= 0) ApplyLevel(c, level, false);
}

// The channel's volume carries the louder side and its panning turns the other one down.
void MixerOutput::ApplyLevel(int c, VoiceLevel level, bool always) {
    const float left = level.Left();
    const float right = level.Right();
    const float louder = std::max(left, right);
    Mix_Volume(c, ToMixVolume(louder));
    const std::array<Uint8, 2> panning = louder > 0.f
                                             ? std::array{ToPanningByte(left / louder), ToPanningByte(right / louder)}
                                             : std::array<Uint8, 2>{255, 255};
    Channel& channel = channels[static_cast<std::size_t>(c)];
    if (!always && panning == channel.panning) return;
    // Both at full takes the panning effect off the channel.
    if (Mix_SetPanning(c, panning[0], panning[1]) == 0)
        Log::Debug("audio: the panning of channel {} is not set: {}", c, Mix_GetError());
    channel.panning = panning;
}

void MixerOutput::Pause(VoiceId voice) {
    if (const int c = ChannelOf(voice); c >= 0) Mix_Pause(c);
}

void MixerOutput::Resume(VoiceId voice) {
    if (const int c = ChannelOf(voice); c >= 0) Mix_Resume(c);
}

void MixerOutput::Stop(VoiceId voice) {
    if (const int c = ChannelOf(voice); c >= 0) {
        Mix_HaltChannel(c);
        channels[static_cast<std::size_t>(c)] = Channel{};
    }
}

void MixerOutput::Reclaim() {
    for (int c = 0; c < ChannelCount; ++c) {
        Channel& channel = channels[static_cast<std::size_t>(c)];
        // Mix_Playing also counts paused channels, so a paused voice keeps its channel and id.
        if (channel.id != 0 && Mix_Playing(c) == 0) channel = Channel{};
    }
}

int MixerOutput::BusyChannels() const {
    int busy = 0;
    for (int c = 0; c < ChannelCount; ++c)
        if (channels[static_cast<std::size_t>(c)].id != 0 && Mix_Playing(c) != 0) ++busy;
    return busy;
}

}  // namespace moo::detail
