/*
 * Owns the one output that sounds go to and keeps two lists of sources: all that exist, and those
 * that need refreshing. Init or InitRecording sets the output, the mixer and the clips up; Update
 * then refreshes the sounding sources once per call and drops those gone silent. A null output is
 * the silent back end, and sources check for it before using it. Shutdown stops the voices before
 * it lets the output go.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/MixerOutput.h"
#include "platform/audio/detail/RecordingOutput.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace moo {
namespace {

struct SystemState {
    std::unique_ptr<detail::VoiceOutput> output;
    bool device = false;
    std::vector<AudioSource*> sources;
    /// Those that have sounded since they were last found silent.
    std::vector<AudioSource*> sounding;
    float fieldCentre = 0.f;
    float fieldHalfWidth = 0.f;  // 0: no field, every sound centred
    long updates = 0;
};

SystemState& State() {
    // Made on first use, so a source can register before Init has run.
    static SystemState state;
    return state;
}

}  // namespace

bool AudioSystem::Init(bool wantDevice) {
    SystemState& s = State();
    // An output that is already open is kept; a repeated call only prepares the mixer and clips
    // again and restarts the update count.
    if (!s.output) {
        std::string whyNot = "headless run";
        if (wantDevice) s.output = detail::MixerOutput::Open(whyNot);
        s.device = s.output != nullptr;
        if (s.output) {
            Log::Info("audio: SDL_mixer device open, {} channels", detail::MixerOutput::ChannelCount);
        } else {
            Log::Info("audio: silent back end ({})", whyNot);
        }
    }
    AudioMixer::Main();
    AudioLibrary::Prepare();
    s.updates = 0;
    return s.device;
}

bool AudioSystem::InitRecording(const std::filesystem::path& wavFile) {
    SystemState& s = State();
    if (!s.output) {
        std::string whyNot;
        s.output = detail::RecordingOutput::Open(wavFile, whyNot);
        if (s.output)
            Log::Info("audio: recording the mix to {}", wavFile.string());
        else
            Log::Error("audio: the mix is not recorded: {}", whyNot);
    }
    AudioMixer::Main();
    AudioLibrary::Prepare();
    s.updates = 0;
    // False also when a device was already open, since the mix then goes there and not to the
    // file.
    return s.output != nullptr && !s.device;
}

void AudioSystem::Update() {
    SystemState& s = State();
    // The first frame is out: the sounds not heard at start are made from here on.
    if (++s.updates == 2) AudioLibrary::MakeRest();
    std::size_t kept = 0;
    // Compacts the list in place, keeping its order: if the second of three sources is silent, the
    // third moves to slot 1 and the size becomes 2.
    for (AudioSource* source : s.sounding) {
        source->Refresh();
        if (source->Silent())
            source->listedSounding = false;
        else
            s.sounding[kept++] = source;
    }
    s.sounding.resize(kept);
    if (s.output) s.output->Reclaim();
}

void AudioSystem::Shutdown() {
    SystemState& s = State();
    // StopVoices reaches the voices through the output, so this must come before the reset; it
    // also clears ids that would mean nothing to a later output.
    for (AudioSource* source : s.sources) source->StopVoices();
    s.output.reset();
    detail::MixerOutput::AwaitReleased();
    s.device = false;
    s.fieldHalfWidth = 0.f;
}

bool AudioSystem::HasDevice() { return State().device; }

int AudioSystem::BusyChannels() {
    const SystemState& s = State();
    return s.output ? s.output->BusyChannels() : 0;
}

void AudioSystem::SetStereoField(float left, float right) {
    SystemState& s = State();
    // A field from 0 to 10 has centre 5 and half width 5. Swapping the two edges gives the same
    // field.
    s.fieldCentre = (left + right) / 2.f;
    s.fieldHalfWidth = std::abs(right - left) / 2.f;
}

float AudioSystem::PanAt(float x) {
    const SystemState& s = State();
    // Written as a negation so that a NaN width also gives the centre. In a field from 0 to 10, x
    // = 7.5 gives a pan of 0.25, and x = 15 is held at 0.5.
    if (!(s.fieldHalfWidth > 0.f) || !std::isfinite(x)) return 0.f;
    return std::clamp((x - s.fieldCentre) / s.fieldHalfWidth, -1.f, 1.f) * FieldEdgePan;
}

void AudioSystem::Wake(AudioSource& source) {
    // The flag keeps a source from being listed twice, and so refreshed twice per update.
    if (source.listedSounding) return;
    source.listedSounding = true;
    State().sounding.push_back(&source);
}

detail::VoiceOutput* AudioSystem::Output() { return State().output.get(); }

void AudioSystem::Register(AudioSource& source) {
    auto& sources = State().sources;
    source.registryIndex = sources.size();
    sources.push_back(&source);
}

// Sources are independent of each other, so the last one may take the place of the one that goes.
void AudioSystem::Unregister(AudioSource& source) {
    if (source.listedSounding) std::erase(State().sounding, &source);
    source.listedSounding = false;
    auto& sources = State().sources;
    if (source.registryIndex >= sources.size() || sources[source.registryIndex] != &source) return;
    sources[source.registryIndex] = sources.back();
    // The moved source must learn its new slot, or its own removal would miss. When the source is
    // itself the last one, both assignments change nothing.
    sources[source.registryIndex]->registryIndex = source.registryIndex;
    sources.pop_back();
}

}  // namespace moo
