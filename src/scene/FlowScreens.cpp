#include "scene/FlowScreens.h"

#include "core/GameManager.h"
#include "economy/EconomyTuning.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "presentation/CameraManager.h"
#include "scene/HudScreen.h"
#include "scene/IdleScreen.h"
#include "scene/SettingsScreen.h"
#include "scene/ShopScreen.h"
#include "scene/SkinsScreen.h"
#include "scene/TrophyScreen.h"
#include "scene/UIWidgets.h"
#include "ui/UIBalanceCounter.h"
#include "ui/UILevelProgression.h"
#include "ui/UIManager.h"
#include "ui/UIShowHighscore.h"
#include "ui/UITrophyPanel.h"

#include <string>
#include <utility>
#include <vector>

namespace moo {
namespace {

using namespace UIWidgets;

UIPanel* BuildTitle(SceneObject& canvas) {
    UIPanel* title = Panel(canvas, "Title", UIPanel::EAnimation::Fade);
    Picture(title->Object(), "ui/logo", {0.5f, 0.765f}, {}, {360.f, 360.f});
    UIText* name = Label(title->Object(), 140.f, {0.5f, 0.9f}, {}, {1000.f, 190.f});
    name->text = "Moo Barrage";
    name->color = Gold;
    ShowIn(canvas, *title, EGameState::Bootstrap | EGameState::MainMenu);
    return title;
}

/// An entry whose screen comes later: drawn greyed, never a control that does nothing.
void LaterEntry(UIButton& button) { button.interactable = false; }

/// Endless: open from the unlocking level on, with the best endless level under its name.
void EndlessEntry(SceneObject& menu, GameManager& manager, UIManager& ui) {
    GameManager* gm = &manager;
    UIText* label = nullptr;
    UIButton* endless =
        Button(menu, "Endless", "ui/button_orange", {0.5f, 0.f}, {0.f, 470.f}, {640.f, 150.f}, &label);
    label->GetComponent<RectTransform>()->anchoredPosition = {60.f, 20.f};
    label->GetComponent<RectTransform>()->SetSize({420.f, 80.f});
    label->wrap = false;
    Localized(*label, WordIDs::EndlessModeID);
    UIText* best = Label(endless->Object(), 38.f, {0.5f, 0.5f}, {40.f, -34.f}, {460.f, 46.f});
    best->color = Cream;
    endless->Object().AddComponent<UIShowHighscore>([best](UIShowHighscore& h) {
        h.SetRunInPhases(EGameState::MainMenu);
        h.highscoreText = best;
    });
    Picture(endless->Object(), "ui/endless", {0.f, 0.5f}, {40.f, 6.f}, {110.f, 110.f});
    endless->onClick.AddPersistent([gm] { gm->StartGame(static_cast<int>(GameManager::EGameMode::Endless)); });
    ui.endlessButton = &endless->Object();
    // The hub decides when it opens: look at it again each time the menu comes back.
    UIManager* hub = &ui;
    manager.ChangeStateEvent.AddPersistent([hub](EGameState phase) {
        if (phase == EGameState::MainMenu) hub->RefreshEndlessButton();
    });
}

struct MenuEntries {
    UIButton* shop = nullptr;
    UIButton* skins = nullptr;
    UIButton* trophies = nullptr;
    UIButton* settings = nullptr;
    UIPanel* menu = nullptr;
};

MenuEntries BuildMenu(SceneObject& canvas, GameManager& manager, UIManager& ui) {
    GameManager* gm = &manager;
    UIPanel* menu = Panel(canvas, "Main Menu", UIPanel::EAnimation::SlideFromBottom);
    SceneObject& m = menu->Object();
    // Play comes first among the menu's controls.
    UIText* playLabel = nullptr;
    UIButton* play = Button(m, "Play", "ui/button_green", {0.5f, 0.f}, {0.f, 680.f}, {760.f, 200.f}, &playLabel);
    LevelCaption(*playLabel, WordIDs::PlayID);
    play->onClick.AddPersistent([gm] { gm->StartGame(static_cast<int>(GameManager::EGameMode::Normal)); });
    EndlessEntry(m, manager, ui);

    ui.levelProgressionBars.push_back(LevelBar(m, {0.5f, 0.f}, {0.f, 1110.f}, 700.f));

    // Above play, and the whole stack above the cow, who stands in the menu too.
    const float row = 960.f;
    const float step = 204.f;
    // Five entries side by side: each caption keeps to its own column.
    auto entry = [&](const char* name, const char* icon, float x, WordIDs word) {
        return IconButton(m, name, icon, {0.5f, 0.f}, {x, row}, 140.f, word, step - 8.f);
    };
    UIButton* shop = entry("Shop", "ui/shop", -2.f * step, WordIDs::ShopID);
    UIButton* skins = entry("Skins", "ui/skins", -step, WordIDs::SkinsID);
    UIButton* trophies = entry("Trophies", "ui/trophy", 0.f, WordIDs::TrophiesID);
    LaterEntry(*entry("Leaderboard", "ui/leaderboard", step, WordIDs::LeaderboardID));
    UIButton* settings = entry("Settings", "ui/settings", 2.f * step, WordIDs::SettingsID);

    // Gems and hearts beside the coin counter, which has its own canvas.
    Counter(m, "Gems", "ui/gem", {0.f, 1.f}, {20.f, -36.f})->Object().AddComponent<UIPremiumCounter>();
    ui.extraLivesCounter =
        Counter(m, "Hearts", "ui/heart", {0.f, 1.f}, {300.f, -36.f})->Object().AddComponent<UIExtraLivesCounter>();
    ShowIn(canvas, *menu, EGameState::MainMenu);
    return {shop, skins, trophies, settings, menu};
}

/// The shop, the skins, the trophies and the settings open over the menu; leaving the menu closes them.
void BuildMenuScreens(Scene& scene, SceneObject& canvas, GameManager& manager, UIManager& ui, UIPanel& title,
                      const MenuEntries& entries, UITrophyPanel& trophies) {
    GameManager* gm = &manager;
    const ShopTuning& tuning = EconomyTuning::Shared().shop;
    UIPanel* shop = &ShopScreen::Build(canvas, manager, ui, tuning);
    UIPanel* skins = &SkinsScreen::Build(canvas, manager, ui);
    UIPanel* settings = &SettingsScreen::Build(scene, canvas, tuning);
    UIPanel* menu = entries.menu;
    UIPanel* heading = &title;
    // The shop and the skins take the whole screen, with the cow in the shop framing.
    for (auto [entry, screen] : {std::pair{entries.shop, shop}, std::pair{entries.skins, skins}}) {
        entry->onClick.AddPersistent([=] {
            heading->Hide();
            menu->Hide();
            screen->Show();
            if (CameraManager* camera = gm->GetCameraManager()) camera->MoveToShopPosition();
        });
        screen->OnHidden.AddPersistent([=] {
            if (gm->CurrentPhase() != EGameState::MainMenu) return;
            heading->Show();
            menu->Show();
        });
    }
    entries.settings->onClick.AddPersistent([settings] { settings->Show(); });
    UITrophyPanel* trophyPanel = &trophies;
    entries.trophies->onClick.AddPersistent([trophyPanel] { trophyPanel->ShowPanel(); });
    // Leaving the menu closes whatever was open over it.
    std::vector<UIPanel*> overMenu{shop, skins, settings};
    for (const char* card : {"Ability Card/Abilities", "Locked Card/Locked Item", "Trophy Panel/Trophies"})
        if (SceneObject* found = canvas.Find(card)) overMenu.push_back(found->GetComponent<UIPanel>());
    manager.ChangeStateEvent.AddPersistent([overMenu](EGameState phase) {
        if (phase == EGameState::MainMenu) return;
        for (UIPanel* panel : overMenu) panel->Hide();
    });
}

struct Dialog {
    UIPanel* panel = nullptr;
    SceneObject* card = nullptr;
};

/// A centred card with a title and up to two wide buttons, over a dimmed field.
Dialog BuildDialog(SceneObject& canvas, const char* name, WordIDs title, UIButton** first, WordIDs firstWord,
                   UIButton** second, WordIDs secondWord, float height = 820.f, float firstY = -20.f) {
    UIPanel* panel = Panel(canvas, name, UIPanel::EAnimation::Scale, true);
    RectTransform* card = Card(panel->Object(), "Card", {0.5f, 0.5f}, {0.f, 0.f}, {860.f, height});
    UIText* heading = Label(card->Object(), 100.f, {0.5f, 1.f}, {0.f, -90.f}, {760.f, 150.f});
    heading->color = Gold;
    Localized(*heading, title);
    UIText* label = nullptr;
    *first = Button(card->Object(), "First", "ui/button_green", {0.5f, 0.5f}, {0.f, firstY}, {640.f, 180.f}, &label);
    Localized(*label, firstWord);
    if (second) {
        *second =
            Button(card->Object(), "Second", "ui/button_orange", {0.5f, 0.5f}, {0.f, -240.f}, {640.f, 180.f}, &label);
        Localized(*label, secondWord);
    }
    return {panel, &card->Object()};
}

void BuildPause(SceneObject& canvas, GameManager& manager) {
    GameManager* gm = &manager;
    UIButton* resume = nullptr;
    UIButton* toMenu = nullptr;
    // However the pause came (the control, a focus change, minimising), this screen leads out of it.
    UIPanel* paused = BuildDialog(canvas, "Paused", WordIDs::PauseID, &resume, WordIDs::ResumeID, &toMenu,
                                  WordIDs::MainMenuID)
                          .panel;
    resume->onClick.AddPersistent([gm] { gm->ChangeState(EGameState::Gameplay); });
    toMenu->onClick.AddPersistent([gm] { gm->BackToMainMenu(); });
    ShowIn(canvas, *paused, EGameState::Pause);
}

void BuildEnds(SceneObject& canvas, GameManager& manager, UIManager& ui) {
    GameManager* gm = &manager;
    UIButton* next = nullptr;
    const Dialog won = BuildDialog(canvas, "Level Won", WordIDs::VictoryID, &next, WordIDs::ContinueID, nullptr,
                                   WordIDs::EmptyID, 820.f, -170.f);
    // The level just won, with its bar full. The counter moves on only with Continue, so this bar
    // shows the level as the HUD does.
    UILevelProgression* bar = LevelBar(*won.card, {0.5f, 0.5f}, {0.f, 90.f}, 640.f);
    ui.levelProgressionBars.push_back(bar);
    next->onClick.AddPersistent([gm] {
        gm->NextLevel();
        gm->BackToMainMenu();
    });
    ShowIn(canvas, *won.panel, EGameState::EndGame);

    UIButton* back = nullptr;
    // Only its one control under the words.
    UIPanel* lost = BuildDialog(canvas, "Level Lost", WordIDs::LevelFailedID, &back, WordIDs::ContinueID, nullptr,
                                WordIDs::EmptyID, 600.f, -70.f)
                        .panel;
    back->onClick.AddPersistent([gm] { gm->BackToMainMenu(); });
    ShowIn(canvas, *lost, EGameState::GameLost);
}

}  // namespace

void FlowScreens::Build(Scene& scene, GameManager& manager, UIManager& ui) {
    SceneObject& canvas = NewCanvas(scene, "Flow Canvas", 10);
    UIPanel* title = BuildTitle(canvas);
    const MenuEntries entries = BuildMenu(canvas, manager, ui);
    HudScreen::Build(canvas, manager, ui);
    BuildPause(canvas, manager);
    BuildEnds(canvas, manager, ui);
    UITrophyPanel& trophies = TrophyScreen::Build(canvas);
    BuildMenuScreens(scene, canvas, manager, ui, *title, entries, trophies);

    SceneObject& top = NewCanvas(scene, "Counter Canvas", 12);
    HudScreen::BuildCoinCounter(top, ui);
    HudScreen::BuildAchievementPopup(top, ui);
    TrophyScreen::BuildAnnouncer(top, trophies);
    IdleScreen::Build(scene, top, EconomyTuning::Shared().idle);
    HudScreen::BuildFade(NewCanvas(scene, "Fade Canvas", 30), ui);
}

}  // namespace moo
