/*
 * Assembles the interface's shared parts by creating child objects and adding configured
 * components to them. Most builders start from Box, which makes a positioned child, and put
 * images, labels and controls on it; the larger ones, such as Counter and LevelBar, are composed
 * of the smaller. Panels are built hidden, and ShowIn ties one to game phases through a separate
 * object on the canvas. Nothing is kept here between calls: the scene holds the objects, and
 * callers get pointers or references for further wiring.
 */
#include "scene/UIWidgets.h"

#include "core/OnStateExecute.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "ui/UIButtonPlayOnClick.h"
#include "ui/UICheckGameMode.h"
#include "ui/UIColorChanger.h"
#include "ui/UILeftHandedMirror.h"
#include "ui/UILevelProgression.h"
#include "ui/UILocalizedText.h"
#include "ui/UIShowLevel.h"

#include <algorithm>
#include <string>

namespace moo::UIWidgets {

// Returns the transform of the new child; further components go on through its Object().
RectTransform* Box(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject* o = parent.CreateChild(name);
    return o->AddComponent<RectTransform>([&](RectTransform& r) { r.Anchor(anchor, position, size); });
}

UIText* Label(SceneObject& parent, float size, Vector2 anchor, Vector2 position, Vector2 box) {
    RectTransform* r = Box(parent, "Label", anchor, position, box);
    return r->Object().AddComponent<UIText>([size](UIText& t) {
        t.fontSize = size;
        t.bold = true;
        t.autoSize = true;
        // Keeps the minimum from passing the maximum: size 62 may shrink to 30, while size 24
        // stays at 24.
        t.minSize = std::min(size, ReadableSize);
        t.maxSize = size;
        // The outline follows the asked size: 56 gives a width of 4.
        t.outlineWidth = size / 14.f;
        t.outlineColor = Ink;
        // Texts name these by position, so reordering them would change the icons inside existing
        // words.
        t.spriteArt = {"ui/coin", "ui/gem", "ui/heart"};
    });
}

void Localized(UIText& text, WordIDs word) { UILocalizedText::Attach(text, word); }

// The component sits on the text's own object and keeps a pointer to the text.
void LevelCaption(UIText& text, WordIDs word) {
    text.Object().AddComponent<UIShowLevel>([&text, word](UIShowLevel& s) {
        s.levelField = &text;
        s.wordID = word;
    });
}

// The art keeps its proportions inside the box. It takes no presses, so an icon laid on a button
// leaves the press to the button.
UIImage* Picture(SceneObject& parent, const char* art, Vector2 anchor, Vector2 position, Vector2 size) {
    return Box(parent, "Picture", anchor, position, size)->Object().AddComponent<UIImage>([art](UIImage& i) {
        i.sprite = art;
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
}

// Needs a button that already carries its UIImage, as those from Button and IconButton do; without
// one nothing changes.
void TintedByBackground(UIButton& button) {
    auto* image = button.GetComponent<UIImage>();
    if (image == nullptr) return;
    // The art given at creation is replaced, since the colour is meant for the tintable one.
    image->sprite = "ui/button_tint";
    button.Object().AddComponent<UIColorChanger>([image](UIColorChanger& c) {
        c.isGameplay = true;
        c.imageField = image;
    });
}

void TintedByMenu(UIImage& image) {
    // Here isGameplay keeps its default; setting it is what makes TintedByBackground follow the
    // background instead.
    image.Object().AddComponent<UIColorChanger>([&image](UIColorChanger& c) { c.imageField = &image; });
}

// Button and IconButton call this themselves, so calling it on their result would add a second
// source and player.
void ClickSound(UIButton& button) {
    button.Object().AddComponent<AudioSource>([](AudioSource& a) {
        a.clip = AudioLibrary::Get("button");
        a.group = AudioMixer::Main().FindGroup("SFX");
        a.volume = 0.7f;
    });
    button.Object().AddComponent<UIButtonPlayOnClick>();
}

// Only sets the source up; nothing here plays it, so the caller keeps the pointer and triggers it.
AudioSource* UpgradeSound(SceneObject& object) {
    return object.AddComponent<AudioSource>([](AudioSource& a) {
        a.clip = AudioLibrary::Get("upgrade");
        a.group = AudioMixer::Main().FindGroup("SFX");
        a.volume = 0.8f;
    });
}

UIButton* Button(SceneObject& parent, const char* name, const char* art, Vector2 anchor, Vector2 position, Vector2 size,
                 UIText** label) {
    // The image, the label and the button all hang on this one box, so moving the returned
    // button's object moves the whole control.
    RectTransform* r = Box(parent, name, anchor, position, size);
    r->Object().AddComponent<UIImage>([art, size](UIImage& i) {
        i.sprite = art;
        // The button art's rounded ends are 40 of its 110 pixels high.
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 40.f;
        // Scales the ends with the height: a button 165 high gets 1.5, so its 40-pixel ends become
        // 60 units and stay round at any width.
        i.sliceScale = size.y / 110.f;
    });
    // A null label makes a button without text. Otherwise the sizes follow the height: a 500 by
    // 150 button gets text of size 54, raised by 6, in a box of 425 by 120 that keeps clear of the
    // rounded ends.
    if (label) {
        // One line that shrinks to fit: a long word in some language never leaves the button.
        *label = Label(r->Object(), size.y * 0.36f, {0.5f, 0.5f}, {0.f, size.y * 0.04f},
                       {size.x - size.y * 0.5f, size.y * 0.8f});
        (*label)->wrap = false;
    }
    UIButton* button = r->Object().AddComponent<UIButton>();
    ClickSound(*button);
    return button;
}

UIButton* IconButton(SceneObject& parent, const char* name, const char* icon, Vector2 anchor, Vector2 position,
                     float size, WordIDs caption, float captionWidth) {
    RectTransform* r = Box(parent, name, anchor, position, {size, size});
    r->Object().AddComponent<UIImage>([size](UIImage& i) {
        i.sprite = "ui/button_blue";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 40.f;
        // A control of 150 gets 1.5, which makes the borders 60 units and leaves 30 between them.
        i.sliceScale = size / 100.f;
    });
    // The icon fills six tenths of the control and sits slightly above its middle.
    Picture(r->Object(), icon, {0.5f, 0.5f}, {0.f, size * 0.04f}, {size * 0.6f, size * 0.6f});
    // Anchored to the control's bottom edge and pushed below it, so the caption lies outside the
    // square given by size. Callers must leave room for it. With captionWidth 0, a control of 140
    // gets a caption box of 220.
    if (caption != WordIDs::EmptyID) {
        UIText* text = Label(r->Object(), 40.f, {0.5f, 0.f}, {0.f, -62.f},
                             {captionWidth > 0.f ? captionWidth : size + 80.f, 56.f});
        text->color = Cream;
        text->wrap = false;
        Localized(*text, caption);
    }
    UIButton* button = r->Object().AddComponent<UIButton>();
    ClickSound(*button);
    return button;
}

// Without dimsThePlay the panel has no image of its own, only what is placed in it.
UIPanel* Panel(SceneObject& canvas, const char* name, UIPanel::EAnimation animation, bool dimsThePlay) {
    SceneObject* o = canvas.CreateChild(name);
    o->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    // End screens dim the field behind them so that their words stand out.
    if (dimsThePlay) o->AddComponent<UIImage>([](UIImage& i) { i.color = Color{0.05f, 0.03f, 0.12f, 0.6f}; });
    // Hidden before UIPanel is added, so the panel first appears through Show.
    o->SetActive(false);
    return o->AddComponent<UIPanel>([animation](UIPanel& p) {
        p.animation = animation;
        p.duration = 0.3f;
    });
}

// The border stays 60 units whatever the card's size, so a card should be at least 120 each way to
// hold both of its borders.
RectTransform* Card(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, bool dark) {
    RectTransform* r = Box(parent, name, anchor, position, size);
    r->Object().AddComponent<UIImage>([dark](UIImage& i) {
        i.sprite = dark ? "ui/panel_dark" : "ui/panel";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 60.f;
        i.sliceScale = 1.f;
    });
    return r;
}

void ShowIn(SceneObject& canvas, UIPanel& panel, EGameState phases) {
    // The handlers outlive this call, so they copy this pointer and do not refer to the parameter.
    UIPanel* shown = &panel;
    // The listener lives on the canvas and not on the panel: a hidden panel is inactive and could
    // not hear the phase that should bring it back.
    canvas.CreateChild(panel.Object().Name() + " phases")->AddComponent<OnStateExecute>([&](OnStateExecute& e) {
        e.SetRunInPhases(phases);
        e.OnEnableAction.AddPersistent([shown] { shown->Show(); });
        e.OnDisableAction.AddPersistent([shown] { shown->Hide(); });
    });
}

// Without a slidingPanel only the object itself changes sides.
void MirroredForLeftHand(SceneObject& object, UIPanel* slidingPanel) {
    object.AddComponent<UILeftHandedMirror>([slidingPanel](UILeftHandedMirror& m) { m.slidingPanel = slidingPanel; });
}

// Two switches in a row: the outer layer follows the mode, the inner panel the phases, and content
// is seen only while both are on. Callers fill the returned inner panel.
UIPanel& ModeLayer(SceneObject& canvas, const char* name, GameManager::EGameMode mode, EGameState phases,
                   UIPanel::EAnimation animation) {
    SceneObject* layer = canvas.CreateChild(name);
    layer->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    layer->AddComponent<UICheckGameMode>([mode](UICheckGameMode& c) { c.gameMode = mode; });
    UIPanel* shown = Panel(*layer, (std::string(name) + " Shown").c_str(), animation);
    // Placed on the canvas beside the layer, so the phases are still followed while the mode has
    // the layer switched off.
    ShowIn(canvas, *shown, phases);
    return *shown;
}

UIText* Counter(SceneObject& parent, const char* name, const char* icon, Vector2 anchor, Vector2 position,
                float width) {
    // The height is fixed at 104, and the corner radius of 52 below is half of it, which makes the
    // ends round. A change to one needs the other.
    RectTransform* r = Box(parent, name, anchor, position, {width, 104.f});
    MirroredForLeftHand(r->Object());
    TintedByMenu(*r->Object().AddComponent<UIImage>([](UIImage& i) {
        // Until the hub tells the menu's colour.
        i.color = Color{0.09f, 0.06f, 0.2f, 0.72f};
        i.cornerRadius = 52.f;
        i.raycastTarget = false;
    }));
    Picture(r->Object(), icon, {0.f, 0.5f}, {10.f, 0.f}, {88.f, 88.f});
    // Of the default width of 260, 144 is left for the amount; a longer number shrinks to fit.
    UIText* amount = Label(r->Object(), 62.f, {1.f, 0.5f}, {-22.f, 2.f}, {width - 116.f, 96.f});
    // Aligned right, so the last digit stays in place as the number grows toward the icon.
    amount->alignment = {EHorizontalAlignment::Right, EVerticalAlignment::Middle};
    return amount;
}

// Returns the plate's object, so the caller can show or hide plate and word together.
SceneObject& NotePlate(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                       float fontSize, WordIDs word) {
    RectTransform* plate = Box(parent, name, anchor, position, size);
    plate->Object().AddComponent<UIImage>([size](UIImage& i) {
        i.color = Color{0.09f, 0.06f, 0.2f, 0.85f};
        // Half the height gives fully round ends at any size.
        i.cornerRadius = size.y * 0.5f;
        i.raycastTarget = false;
    });
    // The margin grows with the text: size 40 takes 16 from the width, 8 on each side.
    UIText* text =
        Label(plate->Object(), fontSize, {0.5f, 0.5f}, {0.f, 2.f}, {size.x - 2.f * fontSize / 5.f, size.y - 4.f});
    text->color = Gold;
    text->wrap = false;
    Localized(*text, word);
    return plate->Object();
}

// Three nested objects: the frame, an inset area, and the fill that the slider resizes within that
// area. The slider sits on the frame's object.
UISlider* Bar(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, bool interactive) {
    RectTransform* track = Box(parent, name, anchor, position, size);
    track->Object().AddComponent<UIImage>([interactive](UIImage& i) {
        i.sprite = "ui/progress_frame";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 26.f;
        // A display-only bar lets presses through to what lies behind it.
        i.raycastTarget = interactive;
    });
    SceneObject* area = track->Object().CreateChild("Fill Area");
    // The inset of 8 units keeps even a full bar inside the frame.
    area->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(8.f); });
    SceneObject* fill = area->CreateChild("Fill");
    auto* fillRect = fill->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    fill->AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/progress_fill";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 18.f;
        i.raycastTarget = false;
    });
    return track->Object().AddComponent<UISlider>([fillRect, interactive](UISlider& s) {
        s.interactable = interactive;
        // A bar that is only for display should not take on the look of a disabled control.
        if (!interactive) s.transition = UISlider::ETransition::None;
        s.fillRect = fillRect;
    });
}

// The track is 200 shorter than the whole and centred: a width of 800 gives a track of 600 with
// 100 free at each end for the badges. The width must therefore stay well above 200.
UILevelProgression* LevelBar(SceneObject& parent, Vector2 anchor, Vector2 position, float width) {
    RectTransform* root = Box(parent, "Level Bar", anchor, position, {width, 120.f});
    SceneObject& bar = root->Object();
    UISlider* slider = Bar(bar, "Track", {0.5f, 0.5f}, {}, {width - 200.f, 56.f});
    // Takes x as the horizontal anchor, 0 for the left end and 1 for the right, and returns the
    // number's label and not the badge.
    auto badge = [&](const char* name, float x, const char* art) {
        RectTransform* b = Box(bar, name, {x, 0.5f}, {}, {120.f, 120.f});
        b->Object().AddComponent<UIImage>([art](UIImage& i) {
            i.sprite = art;
            i.preserveAspect = true;
            i.raycastTarget = false;
        });
        return Label(b->Object(), 54.f, {0.5f, 0.5f}, {0.f, 2.f}, {96.f, 80.f});
    };
    UIText* current = badge("Current Level", 0.f, "ui/level_badge");
    UIText* next = badge("Next Level", 1.f, "ui/level_badge_next");
    // Added last, when both labels and the slider exist to be handed over.
    return bar.AddComponent<UILevelProgression>([&](UILevelProgression& p) {
        p.currentLevelField = current;
        p.nextLevelField = next;
        p.levelProgressionSlider = slider;
    });
}

// Made at the root of the scene. The RectTransform gives the boxes placed under it something to
// anchor to.
SceneObject& NewCanvas(Scene& scene, const char* name, int sortingOrder) {
    SceneObject* canvas = scene.CreateObject(name);
    canvas->AddComponent<moo::Canvas>([sortingOrder](moo::Canvas& c) { c.sortingOrder = sortingOrder; });
    canvas->AddComponent<RectTransform>();
    return *canvas;
}

}  // namespace moo::UIWidgets
