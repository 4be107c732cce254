/*
 * Builds the comfort page: a column of on/off options with two volume sliders below. Data runs
 * both ways through ComfortSettings: each control's listener writes a change at once, and the
 * opener's listener reads the stored values back into the controls before showing the panel. The
 * values the controls are built with are therefore placeholders until the page is opened. Reading
 * back is done without notifying, so opening the page does not write settings.
 */
#include "scene/ComfortScreen.h"

#include "core/ComfortSettings.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIToggle.h"
#include "scene/UIWidgets.h"

#include <cmath>
#include <utility>
#include <vector>

namespace moo {
namespace {

using namespace UIWidgets;

constexpr float CardWidth = 920.f;
constexpr float RowHeight = 112.f;
// Rows are measured from the card's centre and go down by RowHeight. The seven switches sit at 420
// down to -252, and after the extra 16 the sliders are at -380 and -492, above the card's bottom
// edge at -690.
constexpr float FirstRowY = 420.f;
/// The caption's box: from the card's left margin to just before the control.
constexpr float CaptionLeft = -420.f;

// The position is that of the box's centre, so half the width is added to keep the left edge at
// CaptionLeft. A width of 690 is centred at -75 and ends at 270, short of the switch, which starts
// at 364 - 52 = 312.
UIText* Caption(SceneObject& card, float y, float width, WordIDs word) {
    UIText* caption = Label(card, 44.f, {0.5f, 0.5f}, {CaptionLeft + width * 0.5f, y}, {width, RowHeight - 6.f});
    caption->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    caption->color = Cream;
    Localized(*caption, word);
    return caption;
}

UIToggle* Switch(SceneObject& card, EComfortOption option, float y, WordIDs word) {
    Caption(card, y, 690.f, word);
    RectTransform* box = Box(card, "Switch", {0.5f, 0.5f}, {CardWidth * 0.5f - 96.f, y}, {104.f, 104.f});
    box->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/button_blue";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 40.f;
        i.sliceScale = 1.2f;
    });
    UIImage* check = Picture(box->Object(), "ui/check", {0.5f, 0.5f}, {0.f, 4.f}, {70.f, 70.f});
    auto* toggle = box->Object().AddComponent<UIToggle>([check](UIToggle& t) {
        t.graphic = check;
        t.SetIsOnWithoutNotify(false);
    });
    toggle->onValueChanged.AddPersistent([option](bool on) { ComfortSettings::Set(option, on); });
    return toggle;
}

struct LevelRow {
    UISlider* slider;
    UIText* value;
};

void ShowLevel(UIText& value, float db) {
    value.text = Localize(WordIDs::VolumeDbID, static_cast<int>(std::lround(db)));
}

// The row is packed closely: the caption ends at -20, the slider spans -10 to 290 and the value
// 306 to 434, inside the card's edge at 460. Widening one means moving the others.
LevelRow Level(SceneObject& card, EVolumeChannel channel, float y, WordIDs word) {
    Caption(card, y, 400.f, word);
    UISlider* slider = Bar(card, "Level", {0.5f, 0.5f}, {140.f, y}, {300.f, 56.f}, true);
    SceneObject* handle = slider->Object().CreateChild("Handle");
    // The slider stretches the handle over the track's height; it stands a little above and below it.
    auto* handleRect = handle->AddComponent<RectTransform>([](RectTransform& r) { r.sizeDelta = {64.f, 16.f}; });
    handle->AddComponent<UIImage>([](UIImage& i) {
        i.color = Cream;
        i.cornerRadius = 32.f;
        i.raycastTarget = false;
    });
    UIText* value = Label(card, 40.f, {0.5f, 0.5f}, {CardWidth * 0.5f - 90.f, y}, {128.f, RowHeight - 6.f});
    value->alignment = {EHorizontalAlignment::Right, EVerticalAlignment::Middle};
    value->color = Gold;
    value->wrap = false;
    slider->handleRect = handleRect;
    slider->wholeNumbers = true;
    // The range goes in before the value, so that the starting level lies within it.
    slider->SetMinValue(ComfortSettings::LowestLevelDb);
    slider->SetMaxValue(ComfortSettings::HighestLevelDb);
    slider->SetValueWithoutNotify(ComfortSettings::HighestLevelDb);
    ShowLevel(*value, ComfortSettings::HighestLevelDb);
    // Added after the set-up above, so none of those calls can store a level through it.
    slider->onValueChanged.AddPersistent([channel, value](float db) {
        ComfortSettings::SetLevel(channel, db);
        ShowLevel(*value, db);
    });
    return {slider, value};
}

}  // namespace

UIPanel& ComfortScreen::Build(SceneObject& canvas, UIButton& opener) {
    UIPanel* panel = Panel(canvas, "Comfort", UIPanel::EAnimation::Scale, true);
    RectTransform* card = Card(panel->Object(), "Card", {0.5f, 0.5f}, {0.f, 20.f}, {CardWidth, 1380.f});
    SceneObject& c = card->Object();
    UIText* title = Label(c, 96.f, {0.5f, 1.f}, {0.f, -80.f}, {640.f, 130.f});
    title->color = Gold;
    Localized(*title, WordIDs::ComfortID);
    UIButton* close = IconButton(c, "Close", "ui/close", {1.f, 1.f}, {-30.f, -30.f}, 120.f);
    close->cancels = true;

    struct Row {
        EComfortOption option;
        WordIDs word;
    };
    // The order is that of the rows on the card, and the two saver switches are picked out below
    // by positions 5 and 6; a row inserted before them shifts those indices.
    const Row rows[] = {{EComfortOption::ReducedMotion, WordIDs::ReducedMotionID},
                        {EComfortOption::ColourBlindOrbs, WordIDs::ColourBlindOrbsID},
                        {EComfortOption::LargerText, WordIDs::LargerTextID},
                        {EComfortOption::SlowerGame, WordIDs::SlowerGameID},
                        {EComfortOption::LeftHanded, WordIDs::LeftHandedID},
                        {EComfortOption::BatterySaver, WordIDs::BatterySaverID},
                        {EComfortOption::BatterySaverInPlay, WordIDs::BatterySaverInPlayID}};
    // The opener's listener takes its own copy, as this vector is gone once Build returns.
    std::vector<std::pair<EComfortOption, UIToggle*>> switches;
    float y = FirstRowY;
    for (const Row& row : rows) {
        switches.emplace_back(row.option, Switch(c, row.option, y, row.word));
        y -= RowHeight;
    }
    // The levels, a little apart from the switches.
    y -= 16.f;
    const LevelRow music = Level(c, EVolumeChannel::Music, y, WordIDs::MusicVolumeID);
    const LevelRow effects = Level(c, EVolumeChannel::Effects, y - RowHeight, WordIDs::EffectsVolumeID);

    // The saver in play is a step beyond the saver in menus: it can be chosen only with it.
    UIToggle* saver = switches[5].second;
    UIToggle* inPlay = switches[6].second;
    // This locks the control and nothing more; the stored choice for the saver in play is left as
    // it was.
    saver->onValueChanged.AddPersistent([inPlay](bool on) { inPlay->interactable = on; });

    UIPanel* shown = panel;
    close->onClick.AddPersistent([shown] { shown->Hide(); });
    // The controls show what is stored as the page opens.
    opener.onClick.AddPersistent([shown, switches, inPlay, music, effects] {
        for (const auto& [option, toggle] : switches) toggle->SetIsOnWithoutNotify(ComfortSettings::IsOn(option));
        // The quiet update above does not run the saver's listener, so the lock has to be set here
        // as well.
        inPlay->interactable = ComfortSettings::IsOn(EComfortOption::BatterySaver);
        for (const auto& [row, channel] :
             {std::pair{music, EVolumeChannel::Music}, std::pair{effects, EVolumeChannel::Effects}}) {
            row.slider->SetValueWithoutNotify(ComfortSettings::Level(channel));
            // The slider's listener is bypassed too, so the number beside it must be refreshed by
            // hand.
            ShowLevel(*row.value, ComfortSettings::Level(channel));
        }
        // Shown last, once the controls hold the stored values.
        shown->Show();
    });
    return *panel;
}

}  // namespace moo
