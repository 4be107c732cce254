#pragma once
// The process's sound output. With a device, sounds go to SDL_mixer; headless, or when no device
// opens, the back end is silent. Sources behave the same either way: their playback positions
// follow the game's real-time clock, so Time() and IsPlaying() hold in tests and headless runs.
// A developer may record the mix to a WAV file instead of playing it.

#include <filesystem>

namespace moo {

class AudioSource;
namespace detail {
class VoiceOutput;
}

class AudioSystem {
public:
    /// Opens the device when wanted (else, or when it fails, the silent back end, with one log
    /// line saying why), reads the mixer and prepares the clips (those heard at start are made now,
    /// the rest from the second frame on). True when a device is open.
    static bool Init(bool wantDevice);
    /// Records the mix to a WAV file instead of playing it (no device is opened); false, with a log
    /// line, when the file cannot be written. The file is complete after Shutdown.
    static bool InitRecording(const std::filesystem::path& wavFile);
    /// Once per frame from the app loop: ends finished sounds and applies source and mixer volumes
    /// (a silent source has nothing to apply them to: it takes them when it starts).
    static void Update();
    static void Shutdown();
    static bool HasDevice();
    /// Sounds now playing on the device or the recording (0 in the silent back end).
    static int BusyChannels();

    /// The world's x from the left edge to the right one, across which sources that pan by their
    /// place are heard; until it is set (and after Shutdown) every sound is centred.
    static void SetStereoField(float left, float right);
    /// The pan of a sound at this x: 0 in the middle of the field, ±FieldEdgePan at its edges and
    /// beyond, so that a sound at the side still plays in both ears.
    static float PanAt(float x);
    static constexpr float FieldEdgePan = 0.5f;

private:
    friend class AudioSource;
    /// The open device or recording, or null in the silent back end.
    static detail::VoiceOutput* Output();
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
    /// A source that has started a sound is refreshed every frame until it is silent again.
    static void Wake(AudioSource& source);
};

}  // namespace moo
