/*
 * Builds one switch for each audio channel and ties its toggle to the component that stores the
 * choice. A press runs from the toggle's event to SaveChannelPrefs, which sets the mixer and
 * saves, and then to the "off" icon. The row is hidden through its CanvasGroup while its objects
 * stay active, so a stored choice can take effect before the row is ever shown.
 */
#include "scene/AudioSwitches.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIToggle.h"
#include "presentation/GetAudioSettings.h"

namespace moo {
namespace {

struct Channel {
    const char* name;
    /// The mixer's volume parameter, also the stored-settings key.
    const char* parameter;
    const char* onIcon;
    const char* offIcon;
    float x;
};

SceneObject* Icon(Scene& scene, SceneObject* parent, const char* name, const char* art) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>([](RectTransform& r) { r.Anchor({0.5f, 0.5f}, {0.f, 5.f}, {84.f, 84.f}); });
    o->AddComponent<UIImage>([art](UIImage& i) {
        i.sprite = art;
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
    return o;
}

void Switch(Scene& scene, SceneObject* row, const Channel& channel) {
    SceneObject* o = scene.CreateObject(channel.name, row);
    o->AddComponent<RectTransform>([&](RectTransform& r) {
        r.Anchor({0.5f, 0.5f}, {channel.x, AudioSwitches::Height}, {AudioSwitches::Size, AudioSwitches::Size});
    });
    o->AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/button_blue";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 40.f;
        i.sliceScale = 1.8f;
    });
    SceneObject* off = Icon(scene, o, "Off", channel.offIcon);
    // On is the starting look; GetAudioSettings::Awake shows this icon when the stored choice is
    // off.
    off->SetActive(false);
    SceneObject* on = Icon(scene, o, "On", channel.onIcon);
    auto* toggle = o->AddComponent<UIToggle>([on](UIToggle& t) {
        t.graphic = on->GetComponent<UIImage>();
        t.SetIsOnWithoutNotify(true);
    });
    // Awake reads both fields, finds the toggle on this same object and, for a stored "off",
    // invokes the toggle's event. The toggle, these fields and the listener below must therefore
    // all be in place when it runs.
    auto* settings = o->AddComponent<GetAudioSettings>([&](GetAudioSettings& s) {
        s.exposedVolumeVar = channel.parameter;
        s.offImage = off;
    });
    toggle->onValueChanged.AddPersistent([settings, off](bool active) {
        settings->SaveChannelPrefs(active);
        off->SetActive(!active);
    });
}

}  // namespace

CanvasGroup& AudioSwitches::Build(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("Audio Switches");
    canvas->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 15; });
    canvas->AddComponent<RectTransform>();
    SceneObject* row = scene.CreateObject("Switches", canvas);
    row->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    CanvasGroup* group = row->AddComponent<CanvasGroup>();
    SetShown(*group, false);
    // The centres lie at -118 and 118, so two switches 150 wide leave a gap of 86 between them.
    for (const Channel& c :
         {Channel{"Music Switch", "MusicVolume", "ui/music_on", "ui/music_off", -AudioSwitches::Spacing / 2.f},
          Channel{"Sound Switch", "SFXVolume", "ui/sound_on", "ui/sound_off", AudioSwitches::Spacing / 2.f}})
        Switch(scene, row, c);
    return *group;
}

void AudioSwitches::SetShown(CanvasGroup& switches, bool shown) {
    switches.alpha = shown ? 1.f : 0.f;
    // Transparency alone would leave unseen switches catching presses meant for whatever lies
    // beneath.
    switches.interactable = switches.blocksRaycasts = shown;
}

}  // namespace moo
