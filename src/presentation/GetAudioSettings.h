#pragma once
// The on/off switch of one audio channel (music or sound effects). The channel's volume is a
// parameter of the mixer in decibels; off is -80 dB. The choice is stored under the parameter's
// name and applied again whenever the switch is created, so it holds across restarts.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace moo {

class AudioMixer;
class SceneObject;
class UIToggle;

class GetAudioSettings : public Component {
public:
    static constexpr float LowerVolumeBound = -80.f;

    /// The game's mixer when null.
    AudioMixer* mixer = nullptr;
    std::string exposedVolumeVar;
    /// Shown when the channel starts switched off; optional.
    Handle<SceneObject> offImage;

    /// Switches the channel on (its volume at creation) or off (-80 dB) and stores the choice at once.
    void SaveChannelPrefs(bool active);
    float StartVolume() const { return startVolume; }
    /// Forgets the volumes the channels had before their switches (a fresh game, the mixer's volumes
    /// back to its file's).
    static void ForgetVolumesBeforeSwitching();

protected:
    void Awake() override;

private:
    AudioMixer& Mixer() const;

    Handle<UIToggle> toggle;
    float startVolume = 0.f;
};

}  // namespace moo
