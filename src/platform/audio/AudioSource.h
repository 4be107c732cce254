#pragma once
// Plays clips on a scene object, through a mixer group. It stops when switched off, when its
// object is deactivated and when it is destroyed. The playback position runs on real time, so
// pausing the game's time scale does not pause sound; Pause() does.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

namespace moo {

class AudioSource : public Component {
public:
    AudioClipRef clip;
    AudioMixerGroupRef group;
    /// 0 to 1, times the group chain's gain.
    float volume = 1.f;
    /// Read when playing starts.
    bool loop = false;
    /// Plays the clip each time the source is switched on.
    bool playOnAwake = false;
    /// Silences the source; its position still runs.
    bool mute = false;
    /// Pans the sound by its object's x across the audio system's stereo field; else it is centred.
    bool panByPlace = false;

    AudioSource();
    ~AudioSource() override;

    /// Plays the clip from the start (or from the position given by SetTime while stopped).
    void Play();
    /// Plays a clip once over whatever plays, at volume times volumeScale; Stop() ends it too.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.f);
    /// Keeps the position; IsPlaying() reads false until UnPause().
    void Pause();
    void UnPause();
    /// Ends the clip and its one-shots; the position returns to 0.
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return state == EState::Paused; }
    /// Playback position in seconds; it wraps when looping and reads 0 once a clip has ended.
    double Time() const;
    void SetTime(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    enum class EState { Stopped, Playing, Paused };
    struct OneShot {
        std::uint64_t voice;
        float scale;
        double endsAt;
    };

    /// Ends a finished clip and pushes the current volumes to the device.
    void Refresh();
    /// Stopped with no one-shot left: nothing for a refresh to do.
    bool Silent() const { return state == EState::Stopped && oneShots.empty(); }
    double Position(double now) const;
    bool Ended(double now) const;
    float EffectiveVolume() const;
    float Pan() const;
    void StartVoice(double offset);
    void StopVoices();

    EState state = EState::Stopped;
    AudioClipRef playing;
    bool playingLoops = false;
    // Where the clip was at the real time syncedAt; while playing it runs on from there.
    double position = 0.0;
    double syncedAt = 0.0;
    double startAt = 0.0;
    std::uint64_t voice = 0;
    std::vector<OneShot> oneShots;
    std::size_t registryIndex = 0;  // place in the audio system's list of sources
    bool listedSounding = false;    // on the audio system's list of sources it refreshes
};

}  // namespace moo
