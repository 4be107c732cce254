#include "scene/FlowScreens.h"

#include "bonuses/ChestBehaviour.h"
#include "core/GameManager.h"
#include "economy/EconomyTuning.h"
#include "economy/PlayerProgressionManager.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "presentation/CameraManager.h"
#include "scene/HudScreen.h"
#include "scene/IdleScreen.h"
#include "scene/LeaderboardScreen.h"
#include "scene/SettingsScreen.h"
#include "scene/ShopScreen.h"
#include "scene/SkinsScreen.h"
#include "scene/TrophyScreen.h"
#include "scene/UIWidgets.h"
#include "services/UIAdsButton.h"
#include "ui/UIBalanceCounter.h"
#include "ui/UICollectExtraCoinsButton.h"
#include "ui/UICompletionPercentage.h"
#include "ui/UIEndLevelPlaySFX.h"
#include "ui/UIInteractableBuyButton.h"
#include "ui/UILevelProgression.h"
#include "ui/UILocalizedText.h"
#include "ui/UILockedEntry.h"
#include "ui/UIManager.h"
#include "ui/UIReviveButton.h"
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

/// A padlock on a control, its corner at the anchor.
SceneObject& Padlock(SceneObject& control, Vector2 anchor, Vector2 position, float size) {
    return Picture(control, "ui/lock", anchor, position, {size, size})->Object();
}

/// Endless: open from the unlocking level on, with the best endless level under its name.
void EndlessEntry(SceneObject& menu, GameManager& manager, UIManager& ui) {
    GameManager* gm = &manager;
    UIText* label = nullptr;
    UIButton* endless = Button(menu, "Endless", "ui/button_orange", {0.5f, 0.f}, {0.f, 470.f}, {760.f, 150.f}, &label);
    label->GetComponent<RectTransform>()->anchoredPosition = {70.f, 20.f};
    label->GetComponent<RectTransform>()->SetSize({540.f, 80.f});
    label->wrap = false;
    Localized(*label, WordIDs::EndlessModeID);
    UIText* best = Label(endless->Object(), 38.f, {0.5f, 0.5f}, {70.f, -34.f}, {560.f, 46.f});
    best->color = Cream;
    endless->Object().AddComponent<UIShowHighscore>([best](UIShowHighscore& h) {
        h.SetRunInPhases(EGameState::MainMenu);
        h.highscoreText = best;
    });
    Picture(endless->Object(), "ui/endless", {0.f, 0.5f}, {40.f, 6.f}, {110.f, 110.f});
    // Below its level the entry says when it opens, in the place of the best level.
    UIText* opensAt = Label(endless->Object(), 38.f, {0.5f, 0.5f}, {70.f, -34.f}, {560.f, 46.f});
    opensAt->color = Cream;
    UILocalizedText& opensAtWords = UILocalizedText::Attach(*opensAt, WordIDs::EndlessLockedID);
    opensAtWords.argument = std::to_string(manager.LevelToUnlockEndless());
    opensAtWords.Refresh();
    SceneObject& lock = Padlock(endless->Object(), {0.f, 0.5f}, {104.f, -20.f}, 60.f);
    endless->Object().AddComponent<UILockedEntry>([&](UILockedEntry& e) {
        e.button = endless;
        e.captions = {label};
        e.lockedOnly = {&opensAt->Object(), &lock};
        e.openOnly = {&best->Object()};
    });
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
    UIButton* leaderboard = nullptr;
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
    // They take the colour of the background the cow stands on.
    auto entry = [&](const char* name, const char* icon, float x, WordIDs word) {
        UIButton* button = IconButton(m, name, icon, {0.5f, 0.f}, {x, row}, 140.f, word, step - 8.f);
        TintedByBackground(*button);
        return button;
    };
    UIButton* shop = entry("Shop", "ui/shop", -2.f * step, WordIDs::ShopID);
    UIButton* skins = entry("Skins", "ui/skins", -step, WordIDs::SkinsID);
    UIButton* trophies = entry("Trophies", "ui/trophy", 0.f, WordIDs::TrophiesID);
    UIButton* leaderboard = entry("Leaderboard", "ui/leaderboard", step, WordIDs::LeaderboardID);
    UIButton* settings = entry("Settings", "ui/settings", 2.f * step, WordIDs::SettingsID);

    // Gems and hearts beside the coin counter, which has its own canvas.
    Counter(m, "Gems", "ui/gem", {0.f, 1.f}, {20.f, -36.f})->Object().AddComponent<UIPremiumCounter>();
    ui.extraLivesCounter =
        Counter(m, "Hearts", "ui/heart", {0.f, 1.f}, {300.f, -36.f})->Object().AddComponent<UIExtraLivesCounter>();
    ShowIn(canvas, *menu, EGameState::MainMenu);
    return {shop, skins, trophies, leaderboard, settings, menu};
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
        // The binding is captured by name: clang before 16 cannot capture it otherwise.
        entry->onClick.AddPersistent([=, screen = screen] {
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
    // Signed in, the game services open the leaderboard screen; signed out, the click signs in.
    UIManager* hub = &ui;
    entries.leaderboard->onClick.AddPersistent([hub] { hub->ShowLeaderboard(); });
    // Leaving the menu closes whatever was open over it.
    std::vector<UIPanel*> overMenu{shop, skins, settings};
    for (const char* card : {"Ability Card/Abilities", "Locked Card/Locked Item", "Trophy Panel/Trophies",
                             "Leaderboard Panel/Leaderboard"})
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
                   UIButton** second, WordIDs secondWord, float height = 820.f, float firstY = -20.f,
                   float secondY = -240.f) {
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
            Button(card->Object(), "Second", "ui/button_orange", {0.5f, 0.5f}, {0.f, secondY}, {640.f, 180.f}, &label);
        Localized(*label, secondWord);
    }
    return {panel, &card->Object()};
}

void BuildPause(SceneObject& canvas, GameManager& manager) {
    GameManager* gm = &manager;
    UIButton* resume = nullptr;
    UIButton* toMenu = nullptr;
    // However the pause came (the control, a focus change, minimising), this screen leads out of it.
    UIPanel* paused =
        BuildDialog(canvas, "Paused", WordIDs::PauseID, &resume, WordIDs::ResumeID, &toMenu, WordIDs::MainMenuID).panel;
    resume->onClick.AddPersistent([gm] { gm->ChangeState(EGameState::Gameplay); });
    toMenu->onClick.AddPersistent([gm] { gm->BackToMainMenu(); });
    ShowIn(canvas, *paused, EGameState::Pause);
    // A paused endless run shows the record to beat, between the title and the controls.
    UIPanel& endless = ModeLayer(canvas, "Paused Endless", GameManager::EGameMode::Endless, EGameState::Pause,
                                 UIPanel::EAnimation::Scale);
    UIText* best = Label(endless.Object(), 56.f, {0.5f, 0.5f}, {0.f, 160.f}, {740.f, 80.f});
    best->color = Cream;
    best->Object().AddComponent<UIShowHighscore>([best](UIShowHighscore& h) {
        h.SetRunInPhases(EGameState::Pause);
        h.highscoreText = best;
    });
}

/// A wide button whose label leaves room on the left for an icon.
UIButton* IconLabelButton(SceneObject& card, const char* name, const char* art, const char* icon, float y, WordIDs word,
                          UIText** label) {
    UIButton* button = Button(card, name, art, {0.5f, 0.5f}, {0.f, y}, {640.f, 170.f}, label);
    Picture(button->Object(), icon, {0.f, 0.5f}, {36.f, 6.f}, {100.f, 100.f});
    auto* rect = (*label)->GetComponent<RectTransform>();
    rect->anchoredPosition = {62.f, 6.f};
    rect->SetSize({430.f, 120.f});
    // A long offer in some language goes on two lines rather than below the readable size.
    (*label)->wrap = true;
    Localized(**label, word);
    return button;
}

/// The run's amount in a large line, written "<coin> 150".
UIText* Amount(SceneObject& card, Vector2 position, float width, float size = 110.f) {
    UIText* amount = Label(card, size, {0.5f, 0.5f}, position, {width, size * 1.3f});
    amount->wrap = false;
    return amount;
}

/// The video control that doubles what the claim beside it will credit.
UIAdsButton* DoubleByVideo(SceneObject& card, float y) {
    UIText* label = nullptr;
    UIButton* button =
        IconLabelButton(card, "Double", "ui/button_orange", "ui/video", y, WordIDs::DoubleRewardsID, &label);
    auto* ads = button->Object().AddComponent<UIAdsButton>([button](UIAdsButton& a) { a.button = button; });
    button->onClick.AddPersistent([ads] { ads->TryRewardVideo(); });
    return ads;
}

/// The end-of-run claim of the run's extra coins (and gems, when the field is given).
UICollectExtraCoinsButton* ExtraRewardsClaim(UIButton& button, UIAdsButton* doubling, UIText* coins, UIText* gems) {
    return button.Object().AddComponent<UICollectExtraCoinsButton>([&](UICollectExtraCoinsButton& c) {
        c.adsButton = doubling;
        c.coinText = "<sprite=0> {0}";
        c.gemsText = "<sprite=1> {0}";
        c.coinVisualizationField = coins;
        c.gemsVisualizationField = gems;
    });
}

/// How far through the level the bar got, under it.
UICompletionPercentage* Completion(SceneObject& card, UILevelProgression& bar, float y) {
    UIText* text = Label(card, 52.f, {0.5f, 0.5f}, {0.f, y}, {700.f, 70.f});
    text->color = Cream;
    return card.AddComponent<UICompletionPercentage>([&](UICompletionPercentage& c) {
        c.textField = text;
        c.wordID = WordIDs::CompletionPercentageID;
        c.progressionBar = bar.levelProgressionSlider;
    });
}

/// The end-of-level sound, each time the phase of its screen begins.
void EndSound(SceneObject& canvas, const char* clip, EGameState phase) {
    SceneObject* holder = canvas.CreateChild(std::string(clip) + " Sound");
    AudioSource* sound = holder->AddComponent<AudioSource>([clip](AudioSource& a) {
        a.clip = AudioLibrary::Get(clip);
        a.group = AudioMixer::Main().FindGroup("SFX");
    });
    holder->AddComponent<UIEndLevelPlaySFX>([&](UIEndLevelPlaySFX& s) {
        s.audioSource = sound;
        s.SetRunInPhases(phase);
    });
}

/// Won: the full bar, the run's extra coins, claim them (doubled first by a video if wished), then
/// on to the next level or back to the menu. A chest due after this level opens over the menu.
void BuildWon(SceneObject& canvas, GameManager& manager, UIManager& ui) {
    GameManager* gm = &manager;
    UIButton* collect = nullptr;
    const Dialog won = BuildDialog(canvas, "Level Won", WordIDs::VictoryID, &collect, WordIDs::CollectID, nullptr,
                                   WordIDs::EmptyID, 1100.f, -150.f);
    SceneObject& card = *won.card;
    // The level just won, with its bar full. The counter moves on only with the leaving controls,
    // so this bar shows the level as the HUD does.
    UILevelProgression* bar = LevelBar(card, {0.5f, 0.5f}, {0.f, 270.f}, 640.f);
    ui.levelProgressionBars.push_back(bar);
    UICompletionPercentage* completion = Completion(card, *bar, 170.f);
    UIText* coins = Amount(card, {0.f, 45.f}, 640.f);
    coins->color = Gold;
    UIAdsButton* doubling = DoubleByVideo(card, -350.f);
    UICollectExtraCoinsButton* claim = ExtraRewardsClaim(*collect, doubling, coins, nullptr);

    UIText* label = nullptr;
    UIButton* next = Button(card, "Next", "ui/button_green", {0.5f, 0.5f}, {0.f, -150.f}, {640.f, 180.f}, &label);
    Localized(*label, WordIDs::NextLevelID);
    UIButton* toMenu = Button(card, "Menu", "ui/button_orange", {0.5f, 0.5f}, {0.f, -350.f}, {640.f, 180.f}, &label);
    Localized(*label, WordIDs::MainMenuID);
    SceneObject* claimRow[] = {&collect->Object(), &doubling->Object()};
    SceneObject* leaveRow[] = {&next->Object(), &toMenu->Object()};
    const auto leaving = [claimRow, leaveRow](bool claimed) {
        for (SceneObject* o : claimRow) o->SetActive(!claimed);
        for (SceneObject* o : leaveRow) o->SetActive(claimed);
    };
    leaving(false);
    claim->OnClaim.Add([leaving](int, int) { leaving(true); });
    UIManager* hub = &ui;
    next->onClick.AddPersistent([gm, hub] {
        gm->NextLevel();
        gm->BackToMainMenu();
        // A chest due now opens over the menu; the player plays on from there.
        const ChestBehaviour* chest = hub->chestBehaviour.Get();
        if (chest == nullptr || !chest->IsPending()) gm->StartGame(static_cast<int>(GameManager::EGameMode::Normal));
    });
    toMenu->onClick.AddPersistent([gm] {
        gm->NextLevel();
        gm->BackToMainMenu();
    });
    manager.ChangeStateEvent.AddPersistent([=](EGameState phase) {
        if (phase != EGameState::EndGame) return;
        leaving(false);
        completion->Refresh();
        claim->Refresh();
    });
    ShowIn(canvas, *won.panel, EGameState::EndGame);
    EndSound(canvas, "win", EGameState::EndGame);
}

struct EndlessEnd {
    UIPanel* panel = nullptr;
    UICollectExtraCoinsButton* claim = nullptr;
};

/// The end of an endless run: the best level (with the record line when it was just raised) and
/// the run's coins and gems, claimed (doubled first by a video if wished) on the way to the menu.
EndlessEnd BuildEndlessEnd(SceneObject& canvas, GameManager& manager) {
    GameManager* gm = &manager;
    UIButton* collect = nullptr;
    const Dialog end = BuildDialog(canvas, "Endless Over", WordIDs::GameOverID, &collect, WordIDs::CollectID, nullptr,
                                   WordIDs::EmptyID, 1100.f, -150.f);
    SceneObject& card = *end.card;
    UIText* best = Label(card, 76.f, {0.5f, 0.5f}, {0.f, 280.f}, {740.f, 100.f});
    best->color = Cream;
    UIText* record = Label(card, 60.f, {0.5f, 0.5f}, {0.f, 185.f}, {740.f, 80.f});
    record->color = Gold;
    card.AddComponent<UIShowHighscore>([&](UIShowHighscore& h) {
        h.SetRunInPhases(EGameState::GameLost);
        h.highscoreText = best;
        h.newHSText = record;
    });
    UIText* coins = Amount(card, {-180.f, 45.f}, 380.f, 96.f);
    coins->color = Gold;
    UIText* gems = Amount(card, {190.f, 45.f}, 340.f, 96.f);
    gems->color = Cream;
    UIAdsButton* doubling = DoubleByVideo(card, -350.f);
    UICollectExtraCoinsButton* claim = ExtraRewardsClaim(*collect, doubling, coins, gems);
    claim->OnClaim.Add([gm](int, int) { gm->BackToMainMenu(); });
    UIPanel* panel = end.panel;
    manager.ChangeStateEvent.AddPersistent([panel](EGameState phase) {
        if (phase != EGameState::GameLost) panel->Hide();
    });
    return {panel, claim};
}

/// Lost: the revive offer (a video, a heart or gems) or "no thanks", which counts the lost match.
/// In Normal the run's extra coins are paid on the way to the menu; an endless run goes on to its
/// own end screen.
void BuildLost(SceneObject& canvas, GameManager& manager, UIManager& ui, const EndlessEnd& endless) {
    GameManager* gm = &manager;
    UIPanel* lost = Panel(canvas, "Level Lost", UIPanel::EAnimation::Scale, true);
    SceneObject& card = Card(lost->Object(), "Card", {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 1260.f})->Object();
    UIText* heading = Label(card, 100.f, {0.5f, 1.f}, {0.f, -90.f}, {760.f, 150.f});
    heading->color = Gold;
    Localized(*heading, WordIDs::ReviveTitleID);
    UILevelProgression* bar = LevelBar(card, {0.5f, 0.5f}, {0.f, 320.f}, 640.f);
    ui.levelProgressionBars.push_back(bar);
    UICompletionPercentage* completion = Completion(card, *bar, 220.f);

    UIText* label = nullptr;
    UIButton* video =
        IconLabelButton(card, "Video", "ui/button_orange", "ui/video", 60.f, WordIDs::ReviveWithVideoID, &label);
    auto* ads = video->Object().AddComponent<UIAdsButton>([video](UIAdsButton& a) { a.button = video; });
    video->onClick.AddPersistent([ads] { ads->TryRewardVideo(); });
    UIButton* heart =
        IconLabelButton(card, "Heart", "ui/button_green", "ui/heart", -150.f, WordIDs::ReviveWithHeartID, &label);
    // Gems stand where the heart would: they are offered only when no heart is left.
    UIButton* gems =
        IconLabelButton(card, "Gems", "ui/button_blue", "ui/gem", -150.f, WordIDs::ReviveWithGemsID, &label);
    // The price at the right end, after the words; the gem on the left names the currency.
    label->GetComponent<RectTransform>()->anchoredPosition = {0.f, 6.f};
    label->GetComponent<RectTransform>()->SetSize({300.f, 120.f});
    UIText* price = Label(gems->Object(), 64.f, {1.f, 0.5f}, {-70.f, 6.f}, {100.f, 90.f});
    auto* premium = gems->Object().AddComponent<UIInteractableBuyButton>([&](UIInteractableBuyButton& b) {
        b.currencyType = ECurrency::Premium;
        b.buyButton = gems;
        b.costField = price;
        b.shoppableText = "{0}";
        b.SetInfoData("Revive", "Gems");
        b.SetCost(EconomyTuning::Shared().shop.reviveGems);
    });
    UIReviveButton* revive = card.AddComponent<UIReviveButton>([&](UIReviveButton& r) {
        r.reviveWithAds = ads;
        r.reviveWithPremium = premium;
        r.reviveWithHearts = heart;
    });
    ui.reviveButton = revive;

    // What "no thanks" pays in Normal: the run's extra coins, shown above it. An endless run pays on
    // its own end screen. The card is centred, so the layer's centre is the card's.
    UIPanel& normal = ModeLayer(canvas, "Lost Normal", GameManager::EGameMode::Normal, EGameState::GameLost,
                                UIPanel::EAnimation::Scale);
    UIText* coins = Label(normal.Object(), 60.f, {0.5f, 0.5f}, {0.f, -300.f}, {640.f, 80.f});
    coins->color = Gold;
    UIButton* noThanks =
        Button(card, "No Thanks", "ui/button_grey", {0.5f, 0.5f}, {0.f, -440.f}, {520.f, 140.f}, &label);
    Localized(*label, WordIDs::NoThanksID);
    auto* pay = noThanks->Object().AddComponent<UICollectExtraCoinsButton>([&](UICollectExtraCoinsButton& c) {
        c.autoRegisterToButton = false;
        c.coinText = "<sprite=0> {0}";
        c.coinVisualizationField = coins;
    });
    UIPanel* endPanel = endless.panel;
    UICollectExtraCoinsButton* endClaim = endless.claim;
    noThanks->onClick.AddPersistent([gm, pay, lost, endPanel, endClaim] {
        if (PlayerProgressionManager* progression = gm->PlayerProgression()) progression->AddLosedMatch();
        if (gm->GameMode() != GameManager::EGameMode::Endless) {
            pay->Claim();
            gm->BackToMainMenu();
            return;
        }
        lost->Hide();
        endClaim->Refresh();
        endPanel->Show();
    });
    manager.ChangeStateEvent.AddPersistent([=](EGameState phase) {
        if (phase != EGameState::GameLost) return;
        revive->HandleActivation();
        completion->Refresh();
        pay->Refresh();
    });
    ShowIn(canvas, *lost, EGameState::GameLost);
    EndSound(canvas, "loss", EGameState::GameLost);
}

void BuildEnds(SceneObject& canvas, GameManager& manager, UIManager& ui) {
    BuildWon(canvas, manager, ui);
    BuildLost(canvas, manager, ui, BuildEndlessEnd(canvas, manager));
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
    LeaderboardScreen::Build(canvas);
    BuildMenuScreens(scene, canvas, manager, ui, *title, entries, trophies);

    SceneObject& top = NewCanvas(scene, "Counter Canvas", 12);
    HudScreen::BuildCoinCounter(top, ui);
    HudScreen::BuildAchievementPopup(top, ui);
    TrophyScreen::BuildAnnouncer(top, trophies);
    IdleScreen::Build(scene, top, EconomyTuning::Shared().idle);
    HudScreen::BuildFade(NewCanvas(scene, "Fade Canvas", 30), ui);
}

}  // namespace moo
