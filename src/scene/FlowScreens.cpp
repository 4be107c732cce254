#include "scene/FlowScreens.h"

#include "core/GameManager.h"
#include "core/OnStateExecute.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "ui/UILocalizedText.h"
#include "ui/UIShowLevel.h"
#include "ui/WordIDs.h"

#include <string>

namespace moo {
namespace {

const Color Ink = Color::FromBytes(43, 33, 64);
const Color Gold = Color::FromBytes(255, 210, 63);

RectTransform* Box(Scene& scene, const char* name, SceneObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject* o = scene.CreateObject(name, parent);
    return o->AddComponent<RectTransform>([&](RectTransform& r) { r.Anchor(anchor, position, size); });
}

UIText* Label(Scene& scene, SceneObject* parent, float size, Vector2 anchor, Vector2 position, Vector2 box) {
    RectTransform* r = Box(scene, "Label", parent, anchor, position, box);
    return r->Object().AddComponent<UIText>([size](UIText& t) {
        t.fontSize = size;
        t.bold = true;
        t.autoSize = true;
        t.minSize = size * 0.5f;
        t.maxSize = size;
        t.outlineWidth = size / 14.f;
        t.outlineColor = Ink;
    });
}

void Localized(UIText& text, WordIDs word) {
    text.Object().AddComponent<UILocalizedText>([&text, word](UILocalizedText& l) {
        l.textField = &text;
        l.wordID = word;
    });
}

/// A caption that always shows the current level in the given template.
void LevelCaption(UIText& text, WordIDs word) {
    text.Object().AddComponent<UIShowLevel>([&text, word](UIShowLevel& s) {
        s.levelField = &text;
        s.wordID = word;
    });
}

UIButton* Button(Scene& scene, SceneObject* parent, const char* art, Vector2 position, UIText** label) {
    RectTransform* r = Box(scene, "Button", parent, {0.5f, 0.5f}, position, {760.f, 200.f});
    r->Object().AddComponent<UIImage>([art](UIImage& i) {
        i.sprite = art;
        // The button art's rounded ends are 40 of its 110 pixels high.
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 40.f;
        i.sliceScale = 1.8f;
    });
    *label = Label(scene, &r->Object(), 72.f, {0.5f, 0.5f}, {0.f, 8.f}, {700.f, 160.f});
    return r->Object().AddComponent<UIButton>();
}

/// A round control showing an icon, e.g. pause.
UIButton* IconButton(Scene& scene, SceneObject* parent, const char* icon, Vector2 anchor, Vector2 position) {
    RectTransform* r = Box(scene, "Icon Button", parent, anchor, position, {170.f, 170.f});
    r->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/button_blue";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 40.f;
        i.sliceScale = 1.8f;
    });
    Box(scene, "Icon", &r->Object(), {0.5f, 0.5f}, {0.f, 6.f}, {100.f, 100.f})->Object().AddComponent<UIImage>(
        [icon](UIImage& i) {
            i.sprite = icon;
            i.preserveAspect = true;
        });
    return r->Object().AddComponent<UIButton>();
}

UIPanel* Panel(Scene& scene, SceneObject* canvas, const char* name, UIPanel::EAnimation animation,
              bool dimsThePlay = false) {
    SceneObject* o = scene.CreateObject(name, canvas);
    o->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    // End screens dim the field behind them so that their words stand out.
    if (dimsThePlay) o->AddComponent<UIImage>([](UIImage& i) { i.color = Color{0.05f, 0.03f, 0.12f, 0.55f}; });
    o->SetActive(false);
    return o->AddComponent<UIPanel>([animation](UIPanel& p) {
        p.animation = animation;
        p.duration = 0.3f;
    });
}

/// Shows the panel while one of the phases is current.
void ShowIn(SceneObject* canvas, UIPanel* panel, EGameState phases) {
    canvas->CreateChild(panel->Object().Name() + " phases")->AddComponent<OnStateExecute>([&](OnStateExecute& e) {
        e.SetRunInPhases(phases);
        e.OnEnableAction.AddPersistent([panel] { panel->Show(); });
        e.OnDisableAction.AddPersistent([panel] { panel->Hide(); });
    });
}

}  // namespace

void FlowScreens::Build(Scene& scene, GameManager& manager) {
    GameManager* gm = &manager;
    SceneObject* canvas = scene.CreateObject("Flow Canvas");
    canvas->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 10; });
    canvas->AddComponent<RectTransform>();

    // Splash and menu share the title and the emblem; the menu adds the play control.
    UIPanel* title = Panel(scene, canvas, "Title", UIPanel::EAnimation::Fade);
    Box(scene, "Logo", &title->Object(), {0.5f, 0.62f}, {}, {620.f, 620.f})->Object().AddComponent<UIImage>(
        [](UIImage& i) {
            i.sprite = "ui/logo";
            i.preserveAspect = true;
        });
    UIText* name = Label(scene, &title->Object(), 150.f, {0.5f, 0.86f}, {}, {1000.f, 200.f});
    name->text = "Moo Barrage";
    name->color = Gold;
    ShowIn(canvas, title, EGameState::Bootstrap | EGameState::MainMenu);

    UIPanel* menu = Panel(scene, canvas, "Main Menu", UIPanel::EAnimation::SlideFromBottom);
    UIText* playLabel = nullptr;
    UIButton* play = Button(scene, &menu->Object(), "ui/button_green", {0.f, -520.f}, &playLabel);
    LevelCaption(*playLabel, WordIDs::PlayID);
    play->onClick.AddPersistent([gm] { gm->StartGame(static_cast<int>(GameManager::EGameMode::Normal)); });
    ShowIn(canvas, menu, EGameState::MainMenu);

    UIPanel* hud = Panel(scene, canvas, "Hud", UIPanel::EAnimation::SlideFromTop);
    UIText* level = Label(scene, &hud->Object(), 64.f, {0.5f, 1.f}, {0.f, -70.f}, {800.f, 100.f});
    LevelCaption(*level, WordIDs::LevelID);
    UIButton* pause = IconButton(scene, &hud->Object(), "ui/pause", {0.f, 1.f}, {120.f, -120.f});
    pause->onClick.AddPersistent([gm] {
        if (gm->CurrentPhase() == EGameState::Gameplay) gm->ChangeState(EGameState::Pause);
    });
    ShowIn(canvas, hud, EGameState::Gameplay | EGameState::Pause);

    // However the pause came (the control, a focus change, minimising), this screen leads out of it.
    UIPanel* paused = Panel(scene, canvas, "Paused", UIPanel::EAnimation::Fade, true);
    UIText* pausedText = Label(scene, &paused->Object(), 110.f, {0.5f, 0.64f}, {}, {1000.f, 180.f});
    pausedText->color = Gold;
    Localized(*pausedText, WordIDs::PauseID);
    UIText* resumeLabel = nullptr;
    UIButton* resume = Button(scene, &paused->Object(), "ui/button_green", {0.f, 20.f}, &resumeLabel);
    Localized(*resumeLabel, WordIDs::ResumeID);
    resume->onClick.AddPersistent([gm] { gm->ChangeState(EGameState::Gameplay); });
    UIText* menuLabel = nullptr;
    UIButton* toMenu = Button(scene, &paused->Object(), "ui/button_orange", {0.f, -240.f}, &menuLabel);
    Localized(*menuLabel, WordIDs::MainMenuID);
    toMenu->onClick.AddPersistent([gm] { gm->BackToMainMenu(); });
    ShowIn(canvas, paused, EGameState::Pause);

    UIPanel* won = Panel(scene, canvas, "Level Won", UIPanel::EAnimation::Fade, true);
    UIText* wonText = Label(scene, &won->Object(), 96.f, {0.5f, 0.62f}, {}, {1000.f, 160.f});
    wonText->color = Gold;
    LevelCaption(*wonText, WordIDs::LevelCompletedID);
    UIText* wonLabel = nullptr;
    UIButton* next = Button(scene, &won->Object(), "ui/button_green", {0.f, -200.f}, &wonLabel);
    Localized(*wonLabel, WordIDs::ContinueID);
    next->onClick.AddPersistent([gm] {
        gm->NextLevel();
        gm->BackToMainMenu();
    });
    ShowIn(canvas, won, EGameState::EndGame);

    UIPanel* lost = Panel(scene, canvas, "Level Lost", UIPanel::EAnimation::Fade, true);
    UIText* lostText = Label(scene, &lost->Object(), 96.f, {0.5f, 0.62f}, {}, {1000.f, 160.f});
    Localized(*lostText, WordIDs::LevelFailedID);
    UIText* lostLabel = nullptr;
    UIButton* back = Button(scene, &lost->Object(), "ui/button_orange", {0.f, -200.f}, &lostLabel);
    Localized(*lostLabel, WordIDs::ContinueID);
    back->onClick.AddPersistent([gm] { gm->BackToMainMenu(); });
    ShowIn(canvas, lost, EGameState::GameLost);
}

}  // namespace moo
