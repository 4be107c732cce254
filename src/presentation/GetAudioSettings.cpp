#include "presentation/GetAudioSettings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UIToggle.h"

#include <map>
#include <utility>

namespace moo {

namespace {

// The mixer outlives the scene: after a reload a muted channel reads -80 dB, so the volume to come
// back to is the one it had before any switch touched it.
std::map<std::pair<const AudioMixer*, std::string>, float>& VolumesBeforeSwitching() {
    static std::map<std::pair<const AudioMixer*, std::string>, float> volumes;
    return volumes;
}

}  // namespace

void GetAudioSettings::ForgetVolumesBeforeSwitching() { VolumesBeforeSwitching().clear(); }

AudioMixer& GetAudioSettings::Mixer() const { return mixer != nullptr ? *mixer : AudioMixer::Main(); }

void GetAudioSettings::Awake() {
    auto& volumesBeforeSwitching = VolumesBeforeSwitching();
    const auto key = std::pair<const AudioMixer*, std::string>(&Mixer(), exposedVolumeVar);
    const auto known = volumesBeforeSwitching.find(key);
    if (known != volumesBeforeSwitching.end()) {
        startVolume = known->second;
    } else if (Mixer().GetFloat(exposedVolumeVar, startVolume)) {
        volumesBeforeSwitching.emplace(key, startVolume);
    } else {
        Log::Error("audio switch \"{}\": the mixer has no such volume; the switch does nothing", exposedVolumeVar);
    }
    toggle = GetComponent<UIToggle>();
    if (StoredSettings::GetInt(exposedVolumeVar, 1) != 0) {
        // On: at its volume, whatever an earlier scene left in the mixer.
        Mixer().SetFloat(exposedVolumeVar, startVolume);
        return;
    }
    // Through the toggle, as a player's switch would: its wiring mutes the channel.
    if (UIToggle* t = toggle.Get()) {
        t->SetIsOnWithoutNotify(false);
        t->onValueChanged.Invoke(false);
    } else {
        SaveChannelPrefs(false);
    }
    if (SceneObject* off = offImage.Get()) off->SetActive(true);
}

void GetAudioSettings::SaveChannelPrefs(bool active) {
    Mixer().SetFloat(exposedVolumeVar, active ? startVolume : LowerVolumeBound);
    StoredSettings::SetInt(exposedVolumeVar, active ? 1 : 0);
    StoredSettings::Save();
}

}  // namespace moo
