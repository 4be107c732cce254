#pragma once
// The mixer: a tree of groups under "Master" and named volume parameters in decibels.
// -80 dB is silence, 0 dB unity. Playing sources pick up changes at the next audio update.

#include "platform/audio/AudioMixerGroup.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

class AudioMixer {
public:
    static constexpr float SilentDb = -80.f;
    static constexpr float MaxDb = 20.f;

    /// A mixer with only its root group "Master", whose volume parameter is "MasterVolume".
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The game's mixer, read from content/audio/mixer.json on first use.
    static AudioMixer& Main();
    /// Adds the groups of a mixer file; a bad file is logged with its field and leaves what was read before it.
    bool Load(const std::filesystem::path& file);

    /// A new group under a parent (the root when null); an empty parameter name exposes nothing.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent, std::string volumeParameter,
                              float volumeDb = 0.f);
    AudioMixerGroup& Master() const { return *groups.front(); }
    /// The group of that name, or null.
    AudioMixerGroup* FindGroup(std::string_view name) const;

    /// Sets an exposed volume parameter, clamped to [-80, 20] dB; false when no group exposes it.
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;
    /// Every group back to the volume it was made with (its file's, for the game's mixer).
    void RestoreVolumes();

    static float DbToLinear(float db);
    static float LinearToDb(float gain);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    AudioMixerGroup* FindParameter(std::string_view parameter) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups;
    std::vector<Parameter> parameters;
};

}  // namespace moo
