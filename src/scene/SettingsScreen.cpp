#include "scene/SettingsScreen.h"

#include "economy/EconomyTuning.h"
#include "platform/core/SceneObject.h"
#include "platform/render/WindowPlacement.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "scene/AudioSwitches.h"
#include "scene/ComfortScreen.h"
#include "scene/UIWidgets.h"
#include "ui/SupportedLanguages.h"
#include "ui/UIChangeLanguage.h"
#include "ui/UILinkConnected.h"

#include <string>

namespace moo {
namespace {

using namespace UIWidgets;

constexpr float SwitchSize = AudioSwitches::Size;

/// Each language under its own name, whatever the current one.
const char* OwnName(SupportedLanguages language) {
    switch (language) {
        case SupportedLanguages::English:
            return "English";
        case SupportedLanguages::French:
            return "Français";
        case SupportedLanguages::German:
            return "Deutsch";
        case SupportedLanguages::Italian:
            return "Italiano";
        case SupportedLanguages::Portuguese:
            return "Português";
        case SupportedLanguages::Russian:
            return "Русский";
        case SupportedLanguages::Spanish:
            return "Español";
    }
    return "English";
}

void BuildLanguages(SceneObject& card) {
    UIText* heading = Label(card, 60.f, {0.5f, 0.5f}, {0.f, 108.f}, {760.f, 80.f});
    heading->color = Gold;
    Localized(*heading, WordIDs::LanguageID);
    int index = 0;
    for (const SupportedLanguages language : AllSupportedLanguages) {
        const int column = index % 2;
        const int row = index / 2;
        const float x = index == 6 ? 0.f : (column == 0 ? -190.f : 190.f);
        UIText* label = nullptr;
        UIButton* button = Button(card, OwnName(language), "ui/button_blue", {0.5f, 0.5f},
                                  {x, 5.f - static_cast<float>(row) * 130.f}, {360.f, 116.f}, &label);
        label->text = OwnName(language);
        auto* change = button->Object().AddComponent<UIChangeLanguage>([&](UIChangeLanguage& c) {
            c.language = language;
            c.background = button->GetComponent<UIImage>();
            c.currentSprite = "ui/button_green";
            c.otherSprite = "ui/button_blue";
        });
        button->onClick.AddPersistent([change] { change->SetLanguage(); });
        ++index;
    }
}

void BuildLinks(SceneObject& card, const ShopTuning& tuning) {
    struct Link {
        WordIDs word;
        const std::string& address;
        float y;
    };
    // One above the other, the card's width each: their names are long in most languages.
    for (const Link& link : {Link{WordIDs::TermsOfServiceID, tuning.termsLink, 136.f},
                             Link{WordIDs::PrivacyPolicyID, tuning.privacyLink, 36.f}}) {
        UIText* label = nullptr;
        UIButton* button = Button(card, "Link", "ui/button_grey", {0.5f, 0.f}, {0.f, link.y}, {740.f, 88.f}, &label);
        Localized(*label, link.word);
        button->Object().AddComponent<UILinkConnected>([&](UILinkConnected& l) { l.link = link.address; });
    }
}

/// Green while the window is fullscreen.
void ShowFullscreenState(UIButton& button) {
    if (auto* image = button.GetComponent<UIImage>())
        image->sprite = StoredSettings::GetInt(WindowPlacement::FullscreenKey) ? "ui/button_green" : "ui/button_blue";
}

/// The window's fullscreen switch, across the title from the close control (the app follows the
/// stored setting, as it does for F11).
UIButton* BuildFullscreenSwitch(SceneObject& card, Vector2 position) {
    UIButton* button = IconButton(card, "Fullscreen", "ui/fullscreen", {0.5f, 0.5f}, position, SwitchSize);
    button->onClick.AddPersistent([button] {
        StoredSettings::SetInt(WindowPlacement::FullscreenKey,
                               StoredSettings::GetInt(WindowPlacement::FullscreenKey) ? 0 : 1);
        ShowFullscreenState(*button);
    });
    ShowFullscreenState(*button);
    return button;
}

}  // namespace

UIPanel& SettingsScreen::Build(Scene& scene, SceneObject& canvas, const ShopTuning& tuning) {
    UIPanel* panel = Panel(canvas, "Settings", UIPanel::EAnimation::Scale, true);
    RectTransform* card = Card(panel->Object(), "Card", {0.5f, 0.5f}, {0.f, 20.f}, {920.f, 1380.f});
    UIText* title = Label(card->Object(), 96.f, {0.5f, 1.f}, {0.f, -80.f}, {640.f, 130.f});
    title->color = Gold;
    Localized(*title, WordIDs::SettingsID);
    UIButton* close = IconButton(card->Object(), "Close", "ui/close", {1.f, 1.f}, {-30.f, -30.f}, 120.f);
    close->cancels = true;

    // One row under the title: fullscreen, the two sound switches (they live on their own canvas from
    // the start) and the comfort page; the captions are here.
    CanvasGroup* switches = &AudioSwitches::Build(scene);
    const float step = AudioSwitches::Spacing;
    const float row = AudioSwitches::Height - 20.f;  // the card sits 20 above the canvas's centre
    for (auto [word, x] :
         {std::pair{WordIDs::FullscreenID, -1.5f * step}, std::pair{WordIDs::MusicID, -0.5f * step},
          std::pair{WordIDs::SoundEffectsID, 0.5f * step}, std::pair{WordIDs::ComfortID, 1.5f * step}}) {
        // Under its switch; a long name takes a second line.
        UIText* caption = Label(card->Object(), 40.f, {0.5f, 0.5f}, {x, row - 128.f}, {step - 10.f, 100.f});
        caption->alignment = {EHorizontalAlignment::Center, EVerticalAlignment::Top};
        caption->color = Cream;
        Localized(*caption, word);
    }
    BuildLanguages(card->Object());
    UIButton* fullscreen = BuildFullscreenSwitch(card->Object(), {-1.5f * step, row});
    BuildLinks(card->Object(), tuning);
    UIButton* opener =
        IconButton(card->Object(), "Comfort", "ui/comfort", {0.5f, 0.5f}, {1.5f * step, row}, SwitchSize);
    UIPanel* comfort = &ComfortScreen::Build(canvas, *opener);

    UIPanel* shown = panel;
    close->onClick.AddPersistent([shown] { shown->Hide(); });
    panel->OnShown.AddPersistent([switches, fullscreen] {
        AudioSwitches::SetShown(*switches, true);
        ShowFullscreenState(*fullscreen);  // F11 may have changed it meanwhile
    });
    panel->OnHidden.AddPersistent([switches, comfort] {
        AudioSwitches::SetShown(*switches, false);
        comfort->Hide();
    });
    // The switches' canvas is drawn above the screens: it steps aside while the comfort page is over them.
    opener->onClick.AddPersistent([switches] { AudioSwitches::SetShown(*switches, false); });
    comfort->OnHidden.AddPersistent([switches, shown] {
        if (shown->IsVisible()) AudioSwitches::SetShown(*switches, true);
    });
    return *panel;
}

}  // namespace moo
