// The music and sound switches: the mixer's channel volume in decibels, kept across restarts.

#include "support/GameFixture.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Paths.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UIToggle.h"
#include "presentation/GetAudioSettings.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace moo::test {
namespace {

class GetAudioSettingsTest : public GameFixture {
protected:
    GetAudioSettingsTest() {
        dataDir = MakeTempFolder("moo-audio-switch");
        Paths::SetDataFolder(dataDir);
        StoredSettings::Close();
        mixer = std::make_unique<AudioMixer>();
        mixer->AddGroup("Music", nullptr, "MusicVolume", -3.f);
    }
    ~GetAudioSettingsTest() override {
        StoredSettings::Close();
        std::filesystem::remove_all(dataDir);
    }

    /// The switch as the scene builds it: a toggle whose change is wired to the channel.
    void BuildSwitch() {
        Scene::BuildScope build(*scene);  // wired first, woken after, as the scene builder does
        SceneObject* o = scene->CreateObject("Music Switch");
        offImage = scene->CreateObject("Off", o);
        offImage->SetActive(false);
        toggle = o->AddComponent<UIToggle>([](UIToggle& t) { t.SetIsOnWithoutNotify(true); });
        settings = o->AddComponent<GetAudioSettings>([this](GetAudioSettings& s) {
            s.mixer = mixer.get();
            s.exposedVolumeVar = "MusicVolume";
            s.offImage = offImage;
        });
        toggle->onValueChanged.AddPersistent([this](bool on) { settings->SaveChannelPrefs(on); });
    }
    /// The game started again: the settings come back from their file and the scene is built anew. The
    /// mixer keeps what the last scene set, as it does when the scene is reloaded.
    void Restart() {
        scene = std::make_unique<Scene>("Test");
        Scene::SetCurrent(scene.get());
        StoredSettings::Close();
        BuildSwitch();
    }
    float Volume() const {
        float db = 0.f;
        EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
        return db;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<AudioMixer> mixer;
    SceneObject* offImage = nullptr;
    UIToggle* toggle = nullptr;
    GetAudioSettings* settings = nullptr;
};

TEST_F(GetAudioSettingsTest, AChannelNeverSwitchedIsOnAtItsMixerVolume) {
    BuildSwitch();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(Volume(), -3.f);
    EXPECT_FLOAT_EQ(settings->StartVolume(), -3.f);
    EXPECT_FALSE(offImage->ActiveSelf());
}

TEST_F(GetAudioSettingsTest, AChannelSwitchedOffStaysOffAfterARestart) {
    BuildSwitch();
    toggle->SetIsOn(false);
    EXPECT_FLOAT_EQ(Volume(), GetAudioSettings::LowerVolumeBound);
    EXPECT_EQ(AudioMixer::DbToLinear(Volume()), 0.f) << "-80 dB is silence";

    Restart();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(Volume(), -80.f);
    EXPECT_TRUE(offImage->ActiveSelf());
    EXPECT_FLOAT_EQ(settings->StartVolume(), -3.f) << "the way back on is the mixer's own volume";

    toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(Volume(), -3.f);
    Restart();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(Volume(), -3.f);
    EXPECT_FALSE(offImage->ActiveSelf());
}

}  // namespace
}  // namespace moo::test
