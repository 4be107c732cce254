/*
 * Builds the trophy panel, a card with a scrolling list, and the announcer that refers to it.
 * Build makes the frame of the list and gives UITrophyPanel a container and a row template; no row
 * is made here. BuildRow runs when that template is built and hands the parts of the row to its
 * UITrophyComponent. BuildAnnouncer needs the panel that Build returns, so Build has to come
 * first.
 */
#include "scene/TrophyScreen.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRectMask.h"
#include "platform/ui/UIScrollList.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scene/UIWidgets.h"
#include "ui/UITrophyAnnouncer.h"
#include "ui/UITrophyComponent.h"
#include "ui/UITrophyPanel.h"

namespace moo {
namespace {

using namespace UIWidgets;

// The title and goal are placed from the top edge and the bar from the bottom edge, so a lower row
// would push the goal into the bar.
constexpr float RowHeight = 220.f;

/// The steps' pictures, from the first step up, and the bar's colour at each; a trophy of n steps
/// takes the first n.
UITrophyLevel Tiers() {
    UITrophyLevel level;
    level.uiTrophy = {{"ui/trophy_bronze", Color::FromBytes(208, 138, 74)},
                      {"ui/trophy_silver", Color::FromBytes(196, 192, 214)},
                      {"ui/trophy", Color::FromBytes(255, 210, 63)},
                      {"ui/trophy_gem", Color::FromBytes(94, 232, 255)},
                      {"ui/trophy_legendary", Color::FromBytes(176, 92, 255)}};
    // The picture for a finished trophy stands apart from the steps, so it does not count as one
    // of them.
    level.trophyCompletedSkin = "ui/trophy_completed";
    return level;
}

// Builds a progress bar for display and returns its slider. The image of the fill comes back
// through fillImage, which must not be null, because the row component needs it to set the colour.
UISlider* Bar(SceneObject& row, UIImage** fillImage) {
    RectTransform* track = Box(row, "Bar", {0.f, 0.f}, {190.f, 20.f}, {400.f, 40.f});
    track->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/progress_frame";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 26.f;
        i.sliceScale = 0.8f;
        i.raycastTarget = false;
    });
    SceneObject* area = track->Object().CreateChild("Fill Area");
    // An inset of 6 leaves 388 by 28 of the 400 by 40 track, so the fill stays inside the frame.
    // The corner radius of 14 below is half of that height and gives round ends.
    area->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(6.f); });
    SceneObject* fill = area->CreateChild("Fill");
    auto* fillRect = fill->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    // Drawn white, tinted with the colour of the step.
    *fillImage = fill->AddComponent<UIImage>([](UIImage& i) {
        i.color = Color::White();
        i.cornerRadius = 14.f;
        i.raycastTarget = false;
    });
    // Added last because it needs the rectangle of the fill. It takes no input and has no
    // transition, so dragging cannot change the progress shown.
    return track->Object().AddComponent<UISlider>([fillRect](UISlider& s) {
        s.interactable = false;
        s.transition = UISlider::ETransition::None;
        s.fillRect = fillRect;
    });
}

/// One row: the step picture at the left, the title and goal beside it, the bar under them.
void BuildRow(SceneObject& root) {
    root.AddComponent<RectTransform>([](RectTransform& r) { r.Anchor({0.5f, 1.f}, {}, {820.f, RowHeight}); });
    UIImage* background = root.AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/panel_dark";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 60.f;
        i.sliceScale = 0.7f;
        i.raycastTarget = false;
    });
    // A dark copy of the step picture with the same place and size as the bright one made after
    // it. Where the bright one is not filled, this shadow shows.
    UIImage* back = Picture(root, "ui/trophy", {0.f, 0.5f}, {24.f, 0.f}, {140.f, 140.f});
    back->color = Color{0.2f, 0.16f, 0.32f, 0.9f};
    UIImage* up = Picture(root, "ui/trophy", {0.f, 0.5f}, {24.f, 0.f}, {140.f, 140.f});
    // Filled vertically, so that a part of the picture can stand for a part of the progress.
    up->type = UIImage::EType::Filled;
    up->fillMethod = UIImage::EFillMethod::Vertical;
    UIText* title = Label(root, 48.f, {0.f, 1.f}, {190.f, -12.f}, {610.f, 56.f});
    title->color = Gold;
    title->wrap = false;
    title->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    // Two lines for a long goal in some language, rather than a size too small to read.
    UIText* goal = Label(root, 38.f, {0.f, 1.f}, {190.f, -66.f}, {610.f, 84.f});
    goal->color = Cream;
    goal->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    UIImage* fill = nullptr;
    // Bar sets fill, which is null before this call and is passed to the component below.
    UISlider* bar = Bar(root, &fill);
    UIText* value = Label(root, 38.f, {1.f, 0.f}, {-20.f, 16.f}, {200.f, 48.f});
    value->color = Cream;
    value->wrap = false;
    value->alignment = {EHorizontalAlignment::Right, EVerticalAlignment::Middle};
    root.AddComponent<UITrophyComponent>([&](UITrophyComponent& t) {
        // Every row gets its own copy of the steps, so changing them in one row leaves the others
        // alone.
        t.uiTrophyLevel = Tiers();
        t.skinUpTrophy = up;
        t.skinBackTrophy = back;
        t.backgroundImage = background;
        t.titleText = title;
        t.descriptionText = goal;
        t.levelSlider = bar;
        t.sliderColor = fill;
        t.sliderText = value;
    });
}

}  // namespace

UITrophyPanel& TrophyScreen::Build(SceneObject& canvas) {
    // The holder carries UITrophyPanel and the visible panel is its child. Closing hides the
    // child, so the component on the holder stays active.
    SceneObject* holder = canvas.CreateChild("Trophy Panel");
    holder->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    UIPanel* panel = Panel(*holder, "Trophies", UIPanel::EAnimation::Scale, true);
    RectTransform* card = Card(panel->Object(), "Card", {0.5f, 0.5f}, {0.f, 0.f}, {940.f, 1640.f});
    UIText* title = Label(card->Object(), 96.f, {0.5f, 1.f}, {0.f, -80.f}, {640.f, 130.f});
    title->color = Gold;
    Localized(*title, WordIDs::TrophiesID);
    UIButton* close = IconButton(card->Object(), "Close", "ui/close", {1.f, 1.f}, {-30.f, -30.f}, 120.f);
    close->cancels = true;
    UIPanel* shown = panel;
    close->onClick.AddPersistent([shown] { shown->Hide(); });

    RectTransform* view = Box(card->Object(), "List", {0.5f, 0.f}, {0.f, 40.f}, {860.f, 1430.f});
    view->Object().AddComponent<UIImage>([](UIImage& i) {
        i.color = Color{0.f, 0.f, 0.f, 0.2f};
        i.cornerRadius = 30.f;
    });
    // Cuts off the rows that scroll past the edges of the view.
    view->Object().AddComponent<UIRectMask>();
    SceneObject* content = view->Object().CreateChild("Content");
    // Anchored along the top edge with the pivot there too, so the content grows downwards and the
    // first row starts at the top. The zero size means the width of the view and leaves the height
    // to the rows.
    auto* contentRect = content->AddComponent<RectTransform>([](RectTransform& r) {
        r.anchorMin = {0.f, 1.f};
        r.anchorMax = {1.f, 1.f};
        r.pivot = {0.5f, 1.f};
        r.sizeDelta = {0.f, 0.f};
    });
    // The view is 860 wide, and 20 of padding on both sides leaves the 820 that BuildRow uses. Six
    // rows take 40 + 6 * 220 + 5 * 14 = 1430, exactly the height of the view, so a seventh needs
    // scrolling.
    content->AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
        g.padding = UIPadding::All(20.f);
        g.spacing = 14.f;
        g.controlChildWidth = true;
    });
    content->AddComponent<ContentSizeFitter>();
    view->Object().AddComponent<UIScrollList>([contentRect](UIScrollList& l) { l.content = contentRect; });

    // The component is given where rows go and how one is built; the template makes a fresh row at
    // each use.
    return *holder->AddComponent<UITrophyPanel>([content](UITrophyPanel& p) {
        p.container = content;
        p.templateUITrophy = Template("Trophy Row", &BuildRow);
    });
}

// The announcer keeps a plain pointer to the panel, so the panel has to live as long as the
// announcer does.
void TrophyScreen::BuildAnnouncer(SceneObject& canvas, UITrophyPanel& panel) {
    canvas.CreateChild("Trophy Announcer")->AddComponent<UITrophyAnnouncer>([&panel](UITrophyAnnouncer& a) {
        a.trophyPanel = &panel;
    });
}

}  // namespace moo
