#include "presentation/GetAudioSettings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UIToggle.h"

namespace moo {

AudioMixer& GetAudioSettings::Mixer() const { return mixer != nullptr ? *mixer : AudioMixer::Main(); }

void GetAudioSettings::Awake() {
    if (!Mixer().GetFloat(exposedVolumeVar, startVolume))
        Log::Error("audio switch \"{}\": the mixer has no such volume; the switch does nothing", exposedVolumeVar);
    toggle = GetComponent<UIToggle>();
    if (StoredSettings::GetInt(exposedVolumeVar, 1) != 0) return;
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
