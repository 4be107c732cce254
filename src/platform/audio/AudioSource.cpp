/*
 * Tracks playback by arithmetic on the real-time clock and drives voices of the output beside it
 * when there is one. The position is a base, position, taken at syncedAt; Play, UnPause and
 * SetTime renew both, and Position and Ended work from them. Starting a sound wakes the source in
 * AudioSystem, whose updates then call Refresh to end what has run out and push levels. A voice of
 * 0 means that the clip holds no voice on the output.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/detail/VoiceOutput.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace moo {
namespace {

double Now() { return moo::Time::RealTime(); }

}  // namespace

AudioSource::AudioSource() { AudioSystem::Register(*this); }

AudioSource::~AudioSource() {
    StopVoices();
    AudioSystem::Unregister(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    // Both early returns come before StopVoices, so a refused Play leaves the current sound alone.
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Debug("audio: \"{}\" is switched off and does not play", Name());
        return;
    }
    StopVoices();
    // The clip and its loop flag are copied, so changing the public fields during playback does
    // not disturb the position sums.
    playing = clip;
    playingLoops = loop;
    const double length = playing->Length();
    position = length > 0.0 ? std::min(startAt, length) : 0.0;
    // The start position serves one Play; the next begins at 0 unless SetTime is called again
    // while stopped.
    startAt = 0.0;
    syncedAt = Now();
    state = EState::Playing;
    StartVoice(position);
    AudioSystem::Wake(*this);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    const double now = Now();
    std::erase_if(oneShots, [now](const OneShot& s) { return s.endsAt <= now; });
    std::uint64_t id = 0;
    if (detail::VoiceOutput* out = AudioSystem::Output())
        id = out->Start(oneShot, 0.0, false, {EffectiveVolume() * volumeScale, Pan()});
    // The entry is kept even with no output, under id 0, so the source counts as sounding until
    // the clip's length has passed.
    oneShots.push_back({id, volumeScale, now + oneShot->Length()});
    AudioSystem::Wake(*this);
}

void AudioSource::Pause() {
    if (state != EState::Playing) return;
    const double now = Now();
    // The clip may have run out since the last refresh; it is then ended here instead of being
    // held paused at its end.
    if (Ended(now)) {
        Refresh();
        return;
    }
    position = Position(now);
    state = EState::Paused;
    // Only the clip's voice is paused; one-shots play on.
    if (detail::VoiceOutput* out = AudioSystem::Output()) out->Pause(voice);
}

void AudioSource::UnPause() {
    if (state != EState::Paused) return;
    state = EState::Playing;
    // The clock base restarts so that the pause is not counted: paused at 2 s for 5 s, the clip
    // goes on from 2 s.
    syncedAt = Now();
    // A paused voice resumes in place; one dropped by SetTime (or a device change) starts again here.
    detail::VoiceOutput* out = AudioSystem::Output();
    if (voice != 0 && out) {
        out->Resume(voice);
    } else {
        StartVoice(position);
    }
}

void AudioSource::Stop() {
    StopVoices();
    state = EState::Stopped;
    playing.reset();
    position = 0.0;
}

bool AudioSource::IsPlaying() const { return state == EState::Playing && !Ended(Now()); }

double AudioSource::Time() const {
    switch (state) {
        case EState::Stopped:
            return startAt;
        case EState::Paused:
            return position;
        case EState::Playing:
            return Ended(Now()) ? 0.0 : Position(Now());
    }
    return 0.0;
}

void AudioSource::SetTime(double seconds) {
    seconds = std::max(0.0, seconds);
    if (state == EState::Stopped) {
        startAt = seconds;
        return;
    }
    const double length = playing->Length();
    // In a 3 s clip, 7 s becomes 1 s when looping and 3 s otherwise. The zero length is caught
    // first because fmod by 0 gives NaN.
    position = length > 0.0 ? (playingLoops ? std::fmod(seconds, length) : std::min(seconds, length)) : 0.0;
    syncedAt = Now();
    if (detail::VoiceOutput* out = AudioSystem::Output()) out->Stop(voice);
    // While paused, the voice stays 0, which tells UnPause to start a new one at this position.
    voice = 0;
    if (state == EState::Playing) StartVoice(position);
}

void AudioSource::Refresh() {
    const double now = Now();
    if (state == EState::Playing && Ended(now)) {
        // The device finishes the sound on its own clock; only the source is done with it.
        voice = 0;
        state = EState::Stopped;
        playing.reset();
        position = 0.0;
    }
    std::erase_if(oneShots, [now](const OneShot& s) { return s.endsAt <= now; });
    detail::VoiceOutput* out = AudioSystem::Output();
    if (!out) return;
    const float gain = EffectiveVolume();
    const float pan = Pan();
    if (voice != 0) out->SetLevel(voice, {gain, pan});
    for (const OneShot& s : oneShots) out->SetLevel(s.voice, {gain * s.scale, pan});
}

double AudioSource::Position(double now) const {
    const double length = playing ? playing->Length() : 0.0;
    // A clock reading earlier than syncedAt counts as no time passed, so the position does not run
    // backwards.
    const double at = position + std::max(0.0, now - syncedAt);
    if (length <= 0.0) return 0.0;
    return playingLoops ? std::fmod(at, length) : std::min(at, length);
}

bool AudioSource::Ended(double now) const {
    // A loop does not end by itself, and having no clip counts as ended.
    if (!playing || playingLoops) return !playing;
    return position + std::max(0.0, now - syncedAt) >= playing->Length();
}

float AudioSource::EffectiveVolume() const {
    if (mute) return 0.f;
    const float groupGain = group ? group->ChainGain() : 1.f;
    return std::clamp(volume, 0.f, 1.f) * groupGain;
}

float AudioSource::Pan() const { return panByPlace ? AudioSystem::PanAt(GetTransform().Position().x) : 0.f; }

void AudioSource::StartVoice(double offset) {
    if (detail::VoiceOutput* out = AudioSystem::Output())
        voice = out->Start(playing, offset, playingLoops, {EffectiveVolume(), Pan()});
}

// Leaves the play state alone, so a source whose voices are stopped by AudioSystem::Shutdown still
// runs on by the clock.
void AudioSource::StopVoices() {
    if (detail::VoiceOutput* out = AudioSystem::Output()) {
        out->Stop(voice);
        for (const OneShot& s : oneShots) out->Stop(s.voice);
    }
    voice = 0;
    oneShots.clear();
}

}  // namespace moo
