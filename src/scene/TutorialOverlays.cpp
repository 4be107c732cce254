/*
 * Builds a hidden overlay for each entry of a fixed table and wires it to the game's phase. Build
 * makes the managers first, then a canvas with one container, fills the container from Looks, and
 * hands it to UITutorialManager last. Showing an overlay raises its enable event, which pops the
 * card in and moves the game from Gameplay to Tutorial; the close button reverses that. A flag
 * shared by those two handlers remembers whether this overlay was the one that held the play.
 */
#include "scene/TutorialOverlays.h"

#include "core/GameManager.h"
#include "core/PauseTimeScaler.h"
#include "core/WordIDs.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "scene/UIWidgets.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UITutorialComponent.h"
#include "tutorial/UITutorialManager.h"
#include "ui/UILocalizedText.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace moo {
namespace {

const Color Ink = Color::FromBytes(43, 33, 64);
/// Seconds of real time the closed card takes to leave.
constexpr float CloseDelay = 0.2f;

/// A picture on the card: art, centre and size in card units, and the tint of art drawn to be tinted.
struct Picture {
    // Also the name of the picture's scene object.
    const char* art;
    Vector2 centre;
    Vector2 size;
    Color tint = Color::White();
};

const Color OrbRed = Color::FromBytes(255, 92, 120);

/// What one overlay says and shows.
struct OverlayLook {
    ETutorialType type;
    WordIDs title;
    // Left empty, the card has no second line of words.
    std::optional<WordIDs> detail;
    // Placed on the card in this order, so a picture meant to lie on another, as the shine on the
    // orb, follows it.
    std::vector<Picture> pictures;
    /// The hand slides left and right over the pictures, as a finger holding and dragging.
    bool dragHand = false;
};

// Built on the first call and kept for the rest of the run, so references to its entries stay
// valid. Centres are measured from the card's middle, and the card reaches 700 units from there:
// the orb at 600, 120 high, ends at 660 and just fits.
const std::vector<OverlayLook>& Looks() {
    static const std::vector<OverlayLook> looks = {
        {ETutorialType::Stage,
         WordIDs::Tutorial_MoveID,
         WordIDs::Tutorial_DodgeID,
         {{"cow/cow_full", {0.f, 330.f}, {330.f, 270.f}},
          {"projectile/shot_normal", {-20.f, 480.f}, {40.f, 70.f}},
          {"orb/base", {-20.f, 600.f}, {120.f, 120.f}, OrbRed},
          {"orb/shine", {-20.f, 600.f}, {120.f, 120.f}}},
         true},
        {ETutorialType::Money,
         WordIDs::Tutorial_MoneyID,
         std::nullopt,
         {{"ui/coin", {-120.f, 380.f}, {200.f, 200.f}}, {"ui/shop", {130.f, 380.f}, {220.f, 220.f}}}},
        {ETutorialType::Upgrade,
         WordIDs::Tutorial_UpgradeID,
         std::nullopt,
         {{"ui/damage", {-130.f, 380.f}, {210.f, 210.f}}, {"ui/fire_rate", {130.f, 380.f}, {210.f, 210.f}}}},
        {ETutorialType::DoubleMoneyRevenue,
         WordIDs::Tutorial_DoubleMoneyRevenueID,
         std::nullopt,
         {{"ui/video", {-130.f, 380.f}, {210.f, 210.f}}, {"ui/coin", {130.f, 380.f}, {200.f, 200.f}}}},
        {ETutorialType::ExtraHearts_WeaponMod,
         WordIDs::Tutorial_BonusID,
         WordIDs::Tutorial_ExtraHearts_WeaponModID,
         {{"pickup/piercing", {-140.f, 380.f}, {190.f, 190.f}}, {"ui/heart", {140.f, 380.f}, {190.f, 190.f}}}},
        {ETutorialType::Endless,
         WordIDs::Tutorial_EndlessID,
         std::nullopt,
         {{"ui/endless", {0.f, 380.f}, {260.f, 260.f}}}},
        {ETutorialType::CowAbilities,
         WordIDs::Tutorial_CowAbilitiesID,
         std::nullopt,
         {{"cow/cow_full", {0.f, 380.f}, {330.f, 270.f}}}},
    };
    return looks;
}

// Anchored to the parent's middle, so centre is an offset from it and does not depend on the
// parent's size.
RectTransform* Place(Scene& scene, SceneObject* parent, const char* name, Vector2 centre, Vector2 size) {
    return scene.CreateObject(name, parent)->AddComponent<RectTransform>([&](RectTransform& r) {
        r.Anchor({0.5f, 0.5f}, centre, size);
    });
}

// The art keeps its proportions within the box, so the box size is a limit rather than the drawn
// size. It takes no presses.
void Image(RectTransform& box, const char* art, Color tint = Color::White()) {
    box.Object().AddComponent<UIImage>([art, tint](UIImage& i) {
        i.sprite = art;
        i.color = tint;
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
}

// The text shrinks from fontSize down to ReadableSize to fit its box. The std::min keeps minSize
// from exceeding maxSize if a fontSize under 30 is asked for.
UIText* Words(Scene& scene, SceneObject* card, WordIDs word, Vector2 centre, Vector2 size, float fontSize) {
    RectTransform* box = Place(scene, card, WordIDName(word).data(), centre, size);
    UIText* text = box->Object().AddComponent<UIText>([fontSize](UIText& t) {
        t.fontSize = fontSize;
        t.bold = true;
        t.autoSize = true;
        t.maxSize = fontSize;
        t.minSize = std::min(fontSize, UIWidgets::ReadableSize);
        t.color = Ink;
    });
    UILocalizedText::Attach(*text, word);
    return text;
}

/// A hand that holds and drags from side to side, while its overlay is shown.
void DragHand(Scene& scene, SceneObject* card, UITutorialComponent& overlay) {
    RectTransform* hand = Place(scene, card, "Hand", {0.f, 170.f}, {150.f, 180.f});
    Image(*hand, "ui/finger");
    // The event comes at every showing, so the tween left from the last one is killed first;
    // otherwise two endless tweens would pull the hand at once.
    overlay.onEnableEvent.AddPersistent([hand] {
        Tween::Kill(hand);
        hand->anchoredPosition.x = -230.f;
        // One sweep covers 460 units in 1.2 seconds and Yoyo plays it backwards next, so the hand
        // is back at the left after 2.4 seconds. The hand is given as the tween's target, which is
        // what Kill finds it by.
        Tween::To<float>([hand](float x) { hand->anchoredPosition.x = x; }, -230.f, 230.f, 1.2f, hand)
            .SetEase(EEase::InOutQuad)
            .SetLoops(-1, ELoopType::Yoyo);
    });
}

void Overlay(Scene& scene, SceneObject* container, const OverlayLook& look, GameManager* gm) {
    SceneObject* root = scene.CreateObject(std::string("Tutorial ") + TutorialTypeName(look.type).data(), container);
    root->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    // The dimmed field takes every press, so nothing under the overlay is touched by mistake.
    root->AddComponent<UIImage>([](UIImage& i) { i.color = Color{0.05f, 0.03f, 0.12f, 0.6f}; });
    // Hidden before the tutorial component and its enable handlers are added, so that the overlay
    // is first enabled when it is shown and not while it is being built.
    root->SetActive(false);
    UITutorialComponent* overlay =
        root->AddComponent<UITutorialComponent>([&look](UITutorialComponent& u) { u.tutorialType = look.type; });

    RectTransform* card = Place(scene, root, "Card", {0.f, 60.f}, {940.f, 1400.f});
    card->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/panel";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 56.f;
        i.sliceScale = 1.5f;
    });
    for (const Picture& p : look.pictures)
        Image(*Place(scene, &card->Object(), p.art, p.centre, p.size), p.art, p.tint);
    // Added after the pictures, so that the hand lies over them.
    if (look.dragHand) DragHand(scene, &card->Object(), *overlay);
    Words(scene, &card->Object(), look.title, {0.f, -60.f}, {820.f, 260.f}, 72.f);
    // The places are fixed: without a detail the room between title and button stays empty.
    if (look.detail) Words(scene, &card->Object(), *look.detail, {0.f, -260.f}, {800.f, 150.f}, 50.f);

    RectTransform* ok = Place(scene, &card->Object(), "Close", {0.f, -450.f}, {560.f, 180.f});
    ok->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/button_green";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 40.f;
        i.sliceScale = 1.8f;
    });
    UIText* label = Words(scene, &ok->Object(), WordIDs::GotItID, {0.f, 8.f}, {500.f, 140.f}, 80.f);
    // Words writes in dark ink for the light card; on the green button the label turns white and
    // the ink becomes its outline.
    label->color = Color::White();
    label->outlineWidth = 5.f;
    label->outlineColor = Ink;

    // Shown during play, the overlay holds the game still; closing it lets play go on.
    auto pausedPlay = std::make_shared<bool>(false);
    // Both handlers outlive this function, so they share the flag through the pointer each one
    // holds. The phase is read at the moment of showing: an overlay that comes up outside
    // Gameplay, over a menu for instance, leaves the phase alone and the flag false.
    overlay->onEnableEvent.AddPersistent([gm, pausedPlay, card] {
        // Set back at each showing, so the card always grows from 0.8 to full size, with OutBack's
        // slight overshoot.
        card->Object().transform.SetLocalScale({0.8f, 0.8f, 1.f});
        Tween::Scale(&card->Object(), {1.f, 1.f, 1.f}, 0.25f).SetEase(EEase::OutBack);
        *pausedPlay = gm->CurrentPhase() == EGameState::Gameplay;
        if (*pausedPlay) gm->ChangeState(EGameState::Tutorial);
    });
    ok->Object().AddComponent<UIButton>()->onClick.AddPersistent([overlay, gm, pausedPlay] {
        // The card stays for CloseDelay more, but the phase below changes at the press itself.
        overlay->Deactivate(CloseDelay);
        // Play resumes only if this overlay stopped it and the phase is still Tutorial; if
        // something else has moved the game on, that phase is kept. With the flag cleared
        // afterwards, a second press while the card is leaving does not change the phase again.
        if (*pausedPlay && gm->CurrentPhase() == EGameState::Tutorial) gm->ChangeState(EGameState::Gameplay);
        *pausedPlay = false;
    });
}

}  // namespace

// The handlers keep the manager's address, so it must outlive the overlays.
void TutorialOverlays::Build(Scene& scene, GameManager& manager) {
    scene.CreateObject("Tutorial")->AddComponent<TutorialManager>();
    // Time stands still while a tutorial holds the play.
    scene.CreateObject("Tutorial Time")->AddComponent<PauseTimeScaler>([](PauseTimeScaler& p) {
        p.SetRunInPhases(EGameState::Tutorial);
    });

    SceneObject* canvas = scene.CreateObject("Tutorial Canvas");
    canvas->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 30; });
    canvas->AddComponent<RectTransform>();
    SceneObject* container = scene.CreateObject("Tutorial Overlays", canvas);
    container->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    for (const OverlayLook& look : Looks()) Overlay(scene, container, look, &manager);
    // Added after the loop, so the container it is given already holds the overlays.
    canvas->AddComponent<UITutorialManager>([container](UITutorialManager& m) { m.uiComponentContainer = container; });
}

}  // namespace moo
