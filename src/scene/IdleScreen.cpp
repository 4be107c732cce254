/*
 * Makes the idle system from its tuning, then the popup that offers its earnings, and ends by
 * giving the popup the system, the panel and the claim button that a video pays for. Both claims
 * come from one template function and differ in art, height, wording and in whether they register
 * to their button by themselves. The order matters: the popup is wired last because it takes
 * pointers to everything made before it.
 */
#include "scene/IdleScreen.h"

#include "economy/EconomyTuning.h"
#include "economy/IdleSystem.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "scene/UIWidgets.h"
#include "ui/UICollectCoinButton.h"
#include "ui/UIIdlePopup.h"

namespace moo {
namespace {

using namespace UIWidgets;

/// A wide claim button: its word over the coins it pays.
template <class Claim>
Claim* ClaimButton(SceneObject& card, const char* name, const char* art, float y, WordIDs word, bool byVideo) {
    UIText* label = nullptr;
    UIButton* button = Button(card, name, art, {0.5f, 0.5f}, {0.f, y}, {640.f, 190.f}, &label);
    RectTransform* caption = label->GetComponent<RectTransform>();
    // With the video picture at the left end, the caption moves 40 units right and narrows from
    // 520 to 440, so it spans -180 to 220 of a button that runs from -320 to 320.
    caption->anchoredPosition = {byVideo ? 40.f : 0.f, 36.f};
    caption->SetSize({byVideo ? 440.f : 520.f, 76.f});
    Localized(*label, word);
    if (byVideo) Picture(button->Object(), "ui/video", {0.f, 0.5f}, {40.f, 4.f}, {110.f, 110.f});
    UIText* amount = Label(button->Object(), 56.f, {0.5f, 0.5f}, {byVideo ? 40.f : 0.f, -40.f}, {440.f, 66.f});
    amount->color = Cream;
    amount->wrap = false;
    return button->Object().AddComponent<Claim>([amount, byVideo](Claim& c) {
        // A pattern and not the final text: the coins take the place of {0}, after the sprite.
        c.coinText = "<sprite=0> {0}";
        c.coinVisualizationField = amount;
        // The video pays for this one: its completion claims.
        c.autoRegisterToButton = !byVideo;
    });
}

}  // namespace

void IdleScreen::Build(Scene& scene, SceneObject& canvas, const IdleTuning& tuning) {
    IdleSystem* idle = scene.CreateObject("IdleSystem")->AddComponent<IdleSystem>([&tuning](IdleSystem& s) {
        s.minUnusedApp = tuning.minUnusedApp;
        s.maxUnusedTime = tuning.maxUnusedTime;
        // The limit is kept unsigned, so the tuned value must not be negative.
        s.maxGainableCoins = static_cast<std::uint32_t>(tuning.maxGainableCoins);
        s.idleStepTime = tuning.idleStepTime;
    });

    SceneObject* holder = canvas.CreateChild("Idle");
    holder->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    UIPanel* popup = Panel(*holder, "Idle Popup", UIPanel::EAnimation::Scale, true);
    RectTransform* card = Card(popup->Object(), "Card", {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 1080.f});
    SceneObject& c = card->Object();
    UIText* heading = Label(c, 100.f, {0.5f, 1.f}, {0.f, -90.f}, {760.f, 150.f});
    heading->color = Gold;
    Localized(*heading, WordIDs::IdleTitleID);
    Picture(c, "ui/idle_multiplier", {0.5f, 1.f}, {0.f, -250.f}, {150.f, 150.f});
    UIText* words = Label(c, 50.f, {0.5f, 1.f}, {0.f, -400.f}, {740.f, 130.f});
    words->color = Cream;
    Localized(*words, WordIDs::IdleDescriptionID);
    // The result is dropped on purpose: this claim registers to its own button, so the popup needs
    // no pointer to it.
    ClaimButton<UICollectCoinButton>(c, "Collect", "ui/button_green", -150.f, WordIDs::CollectID, false);
    UICollectCoinButton* doubled = ClaimButton<UICollectDoubleCoinButton>(c, "Collect Double", "ui/button_orange",
                                                                          -380.f, WordIDs::CollectDoubleID, true);
    holder->AddComponent<UIIdlePopup>([=](UIIdlePopup& p) {
        p.idleSystem = idle;
        p.idlePopup = popup;
        p.videoCollectButton = doubled;
    });
}

}  // namespace moo
