/*
 * Puts a canvas of developer aids into the scene: the frame rate, the version, a message line and
 * two rows that change a field of the player and one of the camera. Each row is put together from
 * labels and step buttons and handed to a TunableVariable, which knows its field by the same class
 * and field names the registry is filled with first. Game phases and the frame-rate display then
 * decide whether the version and the rows are visible.
 */
#include "scene/DeveloperTools.h"

#include "core/OnStateExecute.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "player/PlayerMovement.h"
#include "presentation/CameraManager.h"
#include "scene/AdsScreens.h"
#include "tools/DebugLogCustom.h"
#include "tools/TunableRegistry.h"
#include "tools/TunableVariable.h"
#include "tools/UIFPSView.h"
#include "tools/UIVersion.h"

namespace moo {
namespace {

const Color Ink = Color::FromBytes(43, 33, 64);

UIText* Text(Scene& scene, SceneObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
             float fontSize) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>([&](RectTransform& r) { r.Anchor(anchor, position, size); });
    return o->AddComponent<UIText>([fontSize](UIText& t) {
        t.fontSize = fontSize;
        t.bold = true;
        // A twelfth of the font size, so the outline keeps its proportion: size 36 gets an outline
        // of 3.
        t.outlineWidth = fontSize / 12.f;
        t.outlineColor = Ink;
    });
}

UIButton* Step(Scene& scene, SceneObject* row, const char* name, float x) {
    SceneObject* o = scene.CreateObject(name, row);
    o->AddComponent<RectTransform>([x](RectTransform& r) { r.Anchor({0.5f, 0.5f}, {x, 0.f}, {180.f, 90.f}); });
    o->AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/button_grey";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 40.f;
        i.sliceScale = 1.f;
    });
    Text(scene, o, "Label", {0.5f, 0.5f}, {0.f, 4.f}, {170.f, 80.f}, 34.f);
    return o->AddComponent<UIButton>();
}

/// One tuning row: the field's name, its value and the two step buttons.
void TuningRow(Scene& scene, SceneObject* panel, float y, SceneObject* owner, const char* componentClass,
               const char* field, float increment) {
    SceneObject* row = scene.CreateObject(field, panel);
    row->AddComponent<RectTransform>([y](RectTransform& r) { r.Anchor({0.5f, 0.f}, {0.f, y}, {1000.f, 100.f}); });
    UIText* name = Text(scene, row, "Name", {0.5f, 0.5f}, {-300.f, 0.f}, {380.f, 90.f}, 38.f);
    UIText* value = Text(scene, row, "Value", {0.5f, 0.5f}, {20.f, 0.f}, {200.f, 90.f}, 42.f);
    // The step buttons are 180 wide and placed 190 apart, which leaves a gap of 10 between them.
    UIButton* down = Step(scene, row, "Decrease", 220.f);
    UIButton* up = Step(scene, row, "Increase", 410.f);
    row->AddComponent<TunableVariable>([&](TunableVariable& t) {
        t.variableNameText = name;
        t.variableValueText = value;
        t.decreaseButton = down;
        t.increaseButton = up;
        t.decimals = 2;
        // The field is addressed in three parts: the object here, then the component's class and
        // the field's name as text.
        t.componentOwner = owner;
        t.componentClass = componentClass;
        t.variableName = field;
        t.increment = increment;
    });
}

}  // namespace

void DeveloperTools::RegisterTunables() {
    // The compiler checks the member pointer but not the two strings. The tuning rows repeat them,
    // so a spelling changed here has to change in the TuningRow calls too.
    TunableRegistry::Add("PlayerMovement", "speed", &PlayerMovement::speed);
    TunableRegistry::Add("CameraManager", "movementDuration", &CameraManager::movementDuration);
    TunableRegistry::Add("CameraManager", "gameplayY", &CameraManager::gameplayY);
}

void DeveloperTools::Build(Scene& scene) {
    RegisterTunables();
    SceneObject* canvas = scene.CreateObject("Developer Tools");
    canvas->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 40; });
    canvas->AddComponent<RectTransform>();

    UIFPSView* frameRate = Text(scene, canvas, "Frame Rate", {0.f, 1.f}, {330.f, -60.f}, {200.f, 70.f}, 40.f)
                               ->Object()
                               .AddComponent<UIFPSView>();
    // Above the ads banner's strip, which would cover it.
    UIText* version =
        Text(scene, canvas, "Version", {1.f, 0.f}, {-110.f, AdsScreens::BannerHeight + 40.f}, {200.f, 60.f}, 30.f);
    version->Object().AddComponent<UIVersion>();
    // Over the menu only: in play it would sit on the field.
    SceneObject* versionObject = &version->Object();
    // Sits on the canvas, not on the version label, because the label is the object it switches
    // off.
    canvas->AddComponent<OnStateExecute>([versionObject](OnStateExecute& e) {
        e.SetRunInPhases(EGameState::MainMenu);
        e.OnEnableAction.AddPersistent([versionObject] { versionObject->SetActive(true); });
        e.OnDisableAction.AddPersistent([versionObject] { versionObject->SetActive(false); });
    });
    Text(scene, canvas, "Messages", {0.5f, 0.f}, {0.f, 540.f}, {1000.f, 70.f}, 36.f)
        ->Object()
        .AddComponent<DebugLogCustom>();

    // Tuning on the pause screen, where nothing moves while a value is being set. The rows ship in
    // every build and open with the frame rate: a double tap while paused, five quick taps close both.
    SceneObject* tuning = scene.CreateObject("Tuning", canvas);
    tuning->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    tuning->SetActive(false);
    // The player and the camera are looked up by tag now, so both must be in the scene before
    // Build runs. The rows are 100 high and 110 apart.
    TuningRow(scene, tuning, 420.f, scene.FindWithTag("Player"), "PlayerMovement", "speed", 0.5f);
    TuningRow(scene, tuning, 310.f, scene.FindWithTag("MainCamera"), "CameraManager", "movementDuration", 0.25f);
    auto* paused = canvas->AddComponent<OnStateExecute>([tuning, frameRate](OnStateExecute& e) {
        e.SetRunInPhases(EGameState::Pause);
        // The display is asked at the moment of pausing, so a frame rate that was opened earlier
        // brings the rows up with the pause.
        e.OnEnableAction.AddPersistent([tuning, frameRate] { tuning->SetActive(frameRate->IsShown()); });
        e.OnDisableAction.AddPersistent([tuning] { tuning->SetActive(false); });
    });
    // Covers a change made while the game is already paused, when no phase handler runs. Opened in
    // play, the rows stay hidden, since the pause component is not enabled; the next pause then
    // finds IsShown() true and shows them.
    frameRate->OnShownChange.AddPersistent(
        [tuning, paused](bool shown) { tuning->SetActive(shown && paused->Enabled()); });
}

}  // namespace moo
