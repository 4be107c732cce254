#include "scene/HudScreen.h"

#include "core/GameManager.h"
#include "core/OnStateExecute.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "player/PlayerShoot.h"
#include "scene/UIWidgets.h"
#include "ui/UIAchievementPopup.h"
#include "ui/UICoinCounter.h"
#include "ui/UIFade.h"
#include "ui/UILevelProgression.h"
#include "ui/UIManager.h"
#include "ui/UIReference.h"

namespace moo {
namespace {

using namespace UIWidgets;

const Color ProgressColor = Color::White();
const Color BossColor = Color::FromBytes(255, 110, 130);

// A missing player, a player without a PlayerShoot and a multiplier of 0 percent count alike as no
// streak.
bool HasStreak(const GameManager& manager) {
    const SceneObject* player = manager.Player();
    const auto* shoot = player ? player->GetComponentInChildren<PlayerShoot>(true) : nullptr;
    return shoot && shoot->CurrentStreakMultiplierPercentage() > 0;
}

/// On boss levels the bar is the boss's health: a skull over it and a red fill.
void BossLook(SceneObject& hud, UILevelProgression& bar, GameManager& manager) {
    UIImage* skull = Picture(bar.Object(), "ui/boss_skull", {0.5f, 0.5f}, {0.f, 0.f}, {84.f, 84.f});
    SceneObject* skullObject = &skull->Object();
    // Hidden until the first entry into Gameplay decides whether it belongs there.
    skullObject->SetActive(false);
    // The bar must arrive with its slider, fill rect and fill image in place, as they are followed
    // without a check.
    auto* fill = bar.levelProgressionSlider->fillRect->GetComponent<UIImage>();
    // A pointer is needed because capturing the reference with [=] would copy the manager itself.
    GameManager* gm = &manager;
    hud.CreateChild("Boss Look phases")->AddComponent<OnStateExecute>([=](OnStateExecute& e) {
        e.SetRunInPhases(EGameState::Gameplay);
        e.OnEnableAction.AddPersistent([=] {
            // Asked on each entry into play and not once at build time, since the level changes
            // during a session.
            const bool boss = gm->IsBossLevel();
            skullObject->SetActive(boss);
            // Both cases write the colour, so the red of a boss level is undone when an ordinary
            // level follows.
            fill->color = boss ? BossColor : ProgressColor;
        });
    });
}

/// The streak notice comes in when a level begins with a streak, not when play resumes from a pause.
void StreakNotice(SceneObject& hud, GameManager& manager, UIManager& ui) {
    RectTransform* box = Box(hud, "Streak Notice", {0.5f, 1.f}, {0.f, -250.f}, {820.f, 110.f});
    box->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/ribbon";
        i.raycastTarget = false;
    });
    UIText* text = Label(box->Object(), 52.f, {0.5f, 0.5f}, {0.f, 8.f}, {640.f, 80.f});
    text->color = Gold;
    // The template the hub fills; the language of the session it was captured in.
    text->text = Localize(WordIDs::ExtraDamageID);
    box->Object().SetActive(false);
    UIPanel* notice = box->Object().AddComponent<UIPanel>([](UIPanel& p) {
        p.animation = UIPanel::EAnimation::Scale;
        p.duration = 0.3f;
    });
    ui.extraStreakDamageUI = notice;
    GameManager* gm = &manager;
    auto last = std::make_shared<EGameState>(EGameState::MainMenu);
    manager.ChangeStateEvent.AddPersistent([gm, notice, last](EGameState phase) {
        if (phase == EGameState::Gameplay && *last != EGameState::Pause && HasStreak(*gm)) notice->ShowAndAutoHide(3.f);
        if (phase != EGameState::Gameplay) notice->Hide();
        *last = phase;
    });
}

/// A box over the bar's next-level badge, from a layer of its own: it keeps to the badge wherever
/// the bar is laid out.
RectTransform& OverNextBadge(UIPanel& layer, const char* name, const UILevelProgression& bar) {
    auto* badge = bar.nextLevelField->Object().Parent()->GetComponent<RectTransform>();
    RectTransform* box = Box(layer.Object(), name, {0.5f, 1.f}, {}, badge->Size());
    // Drawn as large as the badge, which the bar scales.
    box->Object().transform.SetLocalScale(bar.Object().transform.LocalScale());
    UIReference* follow = box->Object().AddComponent<UIReference>([badge](UIReference& r) { r.reference = badge; });
    follow->ResizeUI();
    return *box;
}

/// The bar's ends say which run this is: in Normal the next badge holds the level to win, in
/// Endless there is no last level, and the badge holds the endless sign.
void ModeBadges(SceneObject& canvas, UILevelProgression& bar) {
    const EGameState hudPhases = EGameState::Gameplay | EGameState::Pause;
    UIPanel& normal =
        ModeLayer(canvas, "Normal Hud", GameManager::EGameMode::Normal, hudPhases, UIPanel::EAnimation::SlideFromTop);
    SceneObject& number = bar.nextLevelField->Object();
    RectTransform& numberBox = OverNextBadge(normal, "Next Level", bar);
    number.SetParent(&numberBox.Object(), false);
    UIPanel& endless =
        ModeLayer(canvas, "Endless Hud", GameManager::EGameMode::Endless, hudPhases, UIPanel::EAnimation::SlideFromTop);
    RectTransform& sign = OverNextBadge(endless, "Endless Sign", bar);
    UIText* infinity = Label(sign.Object(), 70.f, {0.5f, 0.5f}, {0.f, 4.f}, {96.f, 80.f});
    infinity->text = "\u221e";
}

}  // namespace

void HudScreen::Build(SceneObject& canvas, GameManager& manager, UIManager& ui) {
    GameManager* gm = &manager;
    UIPanel* hud = Panel(canvas, "Hud", UIPanel::EAnimation::SlideFromTop);
    // The pause control comes first among the HUD's controls. The saucer's shield reaches 126 units
    // below the top when it turns at a side, so the strip ends above that.
    UIButton* pause = IconButton(hud->Object(), "Pause", "ui/pause", {0.f, 1.f}, {14.f, -10.f}, 104.f);
    MirroredForLeftHand(pause->Object());
    TintedByBackground(*pause);
    pause->onClick.AddPersistent([gm] {
        if (gm->CurrentPhase() == EGameState::Gameplay) gm->ChangeState(EGameState::Pause);
    });
    UILevelProgression* bar = LevelBar(hud->Object(), {0.5f, 1.f}, {0.f, -8.f}, 480.f);
    bar->Object().transform.SetLocalScale({0.88f, 0.88f, 1.f});
    ui.levelProgressionBars.push_back(bar);
    BossLook(hud->Object(), *bar, manager);
    StreakNotice(hud->Object(), manager, ui);
    ShowIn(canvas, *hud, EGameState::Gameplay | EGameState::Pause);
    ModeBadges(canvas, *bar);
}

void HudScreen::BuildCoinCounter(SceneObject& canvas, UIManager& ui) {
    SceneObject* root = canvas.CreateChild("Coin Counter");
    root->AddComponent<RectTransform>([](RectTransform& r) { r.Anchor({1.f, 1.f}, {-20.f, -36.f}, {260.f, 104.f}); });
    SceneObject* body = root->CreateChild("Body");
    body->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    Counter(*body, "Coins", "ui/coin", {0.5f, 0.5f}, {});
    UIPanel* slide = body->AddComponent<UIPanel>([](UIPanel& p) {
        p.animation = UIPanel::EAnimation::SlideFromRight;
        p.duration = 0.25f;
    });
    MirroredForLeftHand(*root, slide);
    ui.coinCounter = root->AddComponent<UICoinCounter>([](UICoinCounter& c) {
        // A gentler bounce than a doubling: the counter sits among other controls.
        c.punch = {0.3f, 0.3f, 0.f};
    });
}

void HudScreen::BuildAchievementPopup(SceneObject& canvas, UIManager& ui) {
    SceneObject* holder = canvas.CreateChild("Achievement");
    holder->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    RectTransform* box = Box(*holder, "Achievement Popup", {0.5f, 1.f}, {0.f, -170.f}, {900.f, 190.f});
    box->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/panel_dark";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 60.f;
        i.raycastTarget = false;
    });
    Picture(box->Object(), "ui/trophy", {0.f, 0.5f}, {30.f, 0.f}, {120.f, 120.f});
    UIText* heading = Label(box->Object(), 48.f, {0.f, 1.f}, {170.f, -22.f}, {690.f, 64.f});
    heading->color = Gold;
    heading->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    Localized(*heading, WordIDs::GoalReachedID);
    UIText* text = Label(box->Object(), 44.f, {0.f, 0.f}, {170.f, 26.f}, {690.f, 80.f});
    text->color = Cream;
    text->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    box->Object().SetActive(false);
    box->Object().AddComponent<UIPanel>([](UIPanel& p) {
        p.animation = UIPanel::EAnimation::SlideFromTop;
        p.duration = 0.3f;
        p.autoHide = true;
        p.autoHideDelay = 3.f;
    });
    ui.achievementPopup =
        holder->AddComponent<UIAchievementPopup>([text](UIAchievementPopup& a) { a.textField = text; });
}

void HudScreen::BuildFade(SceneObject& canvas, UIManager& ui) {
    SceneObject* fade = canvas.CreateChild("Stage Fade");
    fade->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    fade->AddComponent<UIImage>([](UIImage& i) {
        i.color = Night;
        i.raycastTarget = false;
    });
    fade->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.blocksRaycasts = false; });
    ui.fadeImage = fade->AddComponent<UIUtils::UIFade>([](UIUtils::UIFade& f) {
        f.onEnable = false;
        f.fadeType = UIUtils::UIFade::FadeType::FadeInOut;
        f.maxTime = 0.35f;
        f.waitTime = 0.3f;
        f.screenFlash = true;
    });
}

}  // namespace moo
