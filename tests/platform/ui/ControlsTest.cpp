// Routing presses to buttons, toggles and sliders: clicks, interactable states, canvas groups
// and the order of canvases.

#include "UIFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"

namespace moo::test {
namespace {

// Drives a simulated finger through the event system and checks what buttons, toggles, sliders,
// canvas groups and stacked canvases make of it. The fixture places button A left and button B
// right of the middle and counts their clicks. A test moves the finger, lets a frame run so that
// the input is handled, and then reads counts, tints or values. The slider range tests at the end
// use neither finger nor canvas: they set values on a slider in a bare scene and read them back.
class ControlsTest : public UIFixture {
protected:
    ControlsTest() {
        a = Button("A", {-250.f, 0.f});
        b = Button("B", {250.f, 0.f});
        a->onClick.Add([this] { ++aClicks; });
        b->onClick.Add([this] { ++bClicks; });
        Frame();
    }
    // Press and release both happen before the one frame runs. A test that looks at the held state
    // has to call Press and Release itself, with a Frame between them.
    void Tap(Vector2 at) {
        finger.Tap(at);
        Frame();
    }

    UIButton* a = nullptr;
    UIButton* b = nullptr;
    int aClicks = 0;
    int bClicks = 0;
    const Vector2 empty{270.f, 900.f};
};

// One row of the gesture table: the steps, with a frame run after each, and the clicks each button
// must have counted at the end.
struct Gesture {
    const char* what;
    std::vector<std::pair<char, char>> steps;  // (p)ress, (m)ove, (r)elease at (a), (b) or (e)mpty
    int aClicks;
    int bClicks;
};

TEST_F(ControlsTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    const Gesture gestures[] = {
        {"press and release on A", {{'p', 'a'}, {'r', 'a'}}, 1, 0},
        {"press on A, slide to B, release there", {{'p', 'a'}, {'m', 'b'}, {'r', 'b'}}, 0, 0},
        {"press on B, slide off and back, release on B", {{'p', 'b'}, {'m', 'e'}, {'m', 'b'}, {'r', 'b'}}, 0, 1},
        {"press on empty space, release on A", {{'p', 'e'}, {'m', 'a'}, {'r', 'a'}}, 0, 0},
        {"press on A, release on empty space", {{'p', 'a'}, {'m', 'e'}, {'r', 'e'}}, 0, 0},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.what);
        // Both buttons live through all the rows, so the counts start again here. Otherwise the
        // click on A from the first row would spoil the second, which expects 0.
        aClicks = bClicks = 0;
        for (auto [kind, where] : g.steps) {
            const Vector2 at = where == 'a' ? CentreOf(*a) : where == 'b' ? CentreOf(*b) : empty;
            if (kind == 'p') finger.Press(at);
            if (kind == 'm') finger.MoveTo(at);
            // Release takes no position: the finger lifts where the last press or move left it.
            // The letter beside an 'r' is for the reader and has to match the step before.
            if (kind == 'r') finger.Release();
            Frame();
        }
        EXPECT_EQ(aClicks, g.aClicks);
        EXPECT_EQ(bClicks, g.bClicks);
    }
    // A tap inside one frame counts too.
    aClicks = 0;
    Tap(CentreOf(*a));
    EXPECT_EQ(aClicks, 1);
}

TEST_F(ControlsTest, PressesOverTheUIAreToldApart) {
    finger.Press(CentreOf(*a));
    Frame();
    EXPECT_TRUE(events->PressStartedOverUI());
    EXPECT_TRUE(events->IsPointerOverUI());
    EXPECT_EQ(events->PressedTarget(), a);
    finger.MoveTo(empty);
    Frame();
    // The two answers part here: one remembers where the press began, the other follows the finger
    // as it is now.
    EXPECT_TRUE(events->PressStartedOverUI()) << "the press began on the button";
    EXPECT_FALSE(events->IsPointerOverUI());
    finger.Release();
    Frame();
    Tap(empty);
    // The finger is already up again, so the answer is about the latest press, not about one still
    // held.
    EXPECT_FALSE(events->PressStartedOverUI());
}

TEST_F(ControlsTest, ANonInteractableButtonCatchesThePressButDoesNotClickAndLooksGreyed) {
    a->interactable = false;
    Frame();
    const auto* image = a->GetComponent<UIImage>();
    EXPECT_EQ(image->StateTint(), a->disabledColor);
    Tap(CentreOf(*a));
    EXPECT_EQ(aClicks, 0);
    // A press that gives no click still counts as landing on the UI, so code that asks this before
    // acting on the world is held back by a disabled button too.
    EXPECT_TRUE(events->PressStartedOverUI());
    a->interactable = true;
    Frame();
    EXPECT_EQ(image->StateTint(), a->normalColor);
}

TEST_F(ControlsTest, APressedButtonDarkensAndShrinks) {
    finger.Press(CentreOf(*a));
    Frame();
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(a->GetComponent<UIImage>()->StateTint(), a->pressedColor);
    // The shrinking goes through a feedback scale of its own on the RectTransform, which is back
    // at exactly 1 one frame after the release.
    EXPECT_FLOAT_EQ(a->GetComponent<RectTransform>()->FeedbackScale(), a->pressedScale);
    finger.Release();
    Frame();
    EXPECT_FALSE(a->IsPressed());
    EXPECT_FLOAT_EQ(a->GetComponent<RectTransform>()->FeedbackScale(), 1.f);
}

TEST_F(ControlsTest, RemoveAllListenersDropsOnlyTheRunTimeActions) {
    int wired = 0;
    // The action holds a reference to a local, while the button belongs to the fixture, so the
    // event must not fire once the test body has ended.
    a->onClick.AddPersistent([&wired] { ++wired; });
    a->onClick.RemoveAllListeners();
    Tap(CentreOf(*a));
    EXPECT_EQ(wired, 1);
    EXPECT_EQ(aClicks, 0) << "the run-time action added by the fixture is gone";
}

TEST_F(ControlsTest, CanvasGroupsDecideWhetherPressesReachTheControls) {
    // An overlay drawn over A (a later sibling).
    RectTransform* overlay = Box("Overlay", nullptr, {0.5f, 0.5f}, {-250.f, 0.f}, {400.f, 400.f});
    overlay->Object().AddComponent<UIImage>([](UIImage& i) { i.color = Color{0.f, 0.f, 0.f, 0.5f}; });
    // Added without settings, the group blocks presses, as the next tap shows. The overlay being
    // half transparent makes no difference to that.
    auto* overlayGroup = overlay->Object().AddComponent<CanvasGroup>();
    Frame();
    Tap(CentreOf(*a));
    EXPECT_EQ(aClicks, 0) << "the overlay catches the press";
    EXPECT_TRUE(events->PressStartedOverUI());

    // No frame runs between this change and the tap, so the group's flag has to be read when the
    // press is handled, not kept from an earlier frame.
    overlayGroup->blocksRaycasts = false;
    Tap(CentreOf(*a));
    EXPECT_EQ(aClicks, 1) << "a group that does not block lets it through";

    // A group above the button that is not interactable turns it off and greys it.
    SceneObject* holder = scene->CreateObject("Holder", canvasObject);
    holder->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    auto* holderGroup = holder->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.interactable = false; });
    // The holder fills the canvas, so B still has a full-size parent to be placed in after the
    // move.
    b->Object().SetParent(holder, false);
    Frame();
    Tap(CentreOf(*b));
    EXPECT_EQ(bClicks, 0);
    // B's own interactable field is never touched. The answer takes in the groups above it, which
    // is why switching the holder's group back on is enough to make B click again.
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(b->GetComponent<UIImage>()->StateTint(), b->disabledColor);
    holderGroup->interactable = true;
    Tap(CentreOf(*b));
    EXPECT_EQ(bClicks, 1);
}

TEST_F(ControlsTest, TheTopmostCanvasTakesThePress) {
    SceneObject* popupObject = scene->CreateObject("Popup");
    popupObject->AddComponent<RectTransform>();
    auto* popup = popupObject->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 5; });
    // This canvas is made by hand, so it is given the screen size here. The blocker stretches over
    // it and covers A.
    popup->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    RectTransform* blocker = Box("Blocker", popupObject, {0.5f, 0.5f}, {}, {0.f, 0.f});
    blocker->Stretch();
    blocker->Object().AddComponent<UIImage>([](UIImage& i) { i.color = Color{0.f, 0.f, 0.f, 0.4f}; });
    Frame();
    Tap(CentreOf(*a));
    EXPECT_EQ(aClicks, 0);
    // The main canvas's order lies between 5 and -5, so this one change moves the popup from in
    // front of it to behind it.
    popup->sortingOrder = -5;
    Tap(CentreOf(*a));
    EXPECT_EQ(aClicks, 1) << "the popup now sorts below the main canvas";
}

TEST_F(ControlsTest, AToggleFlipsOnClickAndShowsItsMark) {
    RectTransform* box = Box("Toggle", nullptr, {0.5f, 0.5f}, {0.f, -500.f}, {120.f, 120.f});
    box->Object().AddComponent<UIImage>();
    RectTransform* mark = Box("Mark", &box->Object(), {0.5f, 0.5f}, {}, {80.f, 80.f});
    auto* markImage = mark->Object().AddComponent<UIImage>([](UIImage& i) { i.color = Color::Black(); });
    auto* toggle = box->Object().AddComponent<UIToggle>([&](UIToggle& t) { t.graphic = markImage; });
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&seen](bool on) { seen.push_back(on); });
    Frame();
    // A new toggle is off, and by the first frame it has disabled the image given as its graphic.
    EXPECT_FALSE(markImage->Enabled());
    Tap(CentreOf(*toggle));
    Tap(CentreOf(*toggle));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // The mark must follow at once, with no frame in between, while the listener hears nothing:
    // the list keeps the two entries from the taps.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(markImage->Enabled());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ControlsTest, ASliderFollowsTheFingerAlongItsTrack) {
    RectTransform* track = Box("Slider", nullptr, {0.5f, 0.5f}, {0.f, -400.f}, {800.f, 60.f});
    track->Object().AddComponent<UIImage>();
    // The fill starts with no size and its anchors at the left end. The slider shows its value by
    // moving the anchors, so anchorMax.x is 1 at the maximum.
    RectTransform* fill = Box("Fill", &track->Object(), {0.f, 0.f}, {}, {0.f, 0.f});
    fill->Object().AddComponent<UIImage>([](UIImage& i) { i.color = Color::Red(); });
    auto* slider = track->Object().AddComponent<UISlider>([&](UISlider& s) {
        s.fillRect = fill;
        s.SetMaxValue(10.f);
        s.wholeNumbers = true;
    });
    std::vector<float> seen;
    slider->onValueChanged.Add([&seen](float v) { seen.push_back(v); });
    Frame();
    const UIRect r = track->ScreenRect();
    // 0.26 of a track from 0 to 10 is 2.6, which rounds to 3. The later 0.74 gives 7.4 and rounds
    // to 7, so both directions of rounding are covered.
    finger.Press({r.x + r.width * 0.26f, r.Center().y});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 3.f);
    finger.MoveTo({r.x + r.width * 0.74f, r.Center().y + 200.f});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 7.f) << "the drag goes on off the track";
    // Beyond the right end the value stops at the maximum of 10.
    finger.MoveTo({r.XMax() + 100.f, r.Center().y});
    Frame();
    finger.Release();
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 10.f);
    // One entry for each change of value. Letting go at 10 adds no second 10.
    EXPECT_EQ(seen, (std::vector<float>{3.f, 7.f, 10.f}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.f);
    // The fill covers the whole track now: its middle is red on screen.
    EXPECT_GT(Pixel(static_cast<int>(r.Center().x), static_cast<int>(r.Center().y)).r, 0.9f);
}

// One row of the range table: the ends, whether values are whole, the value set and the value read
// back.
struct ClampCase {
    const char* what;
    float min, max;
    bool whole;
    float set;
    float expected;
};

TEST(UISliderValue, StaysInsideItsEnds) {
    const ClampCase cases[] = {
        {"inside", 0.f, 10.f, false, 4.5f, 4.5f},
        {"below", 0.f, 10.f, false, -3.f, 0.f},
        {"above", 0.f, 10.f, false, 12.f, 10.f},
        {"whole numbers round", 0.f, 10.f, true, 4.6f, 5.f},
        {"whole numbers clamp", 0.f, 10.f, true, 11.4f, 10.f},
        {"negative range", -5.f, -1.f, false, 0.f, -1.f},
    };
    Scene scene("Slider");
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new slider for each row, so that no ends or value carry over from the row before.
        auto* slider = scene.CreateObject("S")->AddComponent<UISlider>([&](UISlider& s) {
            s.SetMinValue(c.min);
            s.SetMaxValue(c.max);
            s.wholeNumbers = c.whole;
        });
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected);
    }
}

TEST(UISliderValue, LoweringTheMaximumPullsTheValueDownAndTellsListeners) {
    Scene scene("Slider");
    auto* slider = scene.CreateObject("S")->AddComponent<UISlider>([](UISlider& s) { s.SetMaxValue(100.f); });
    slider->SetValue(80.f);
    std::vector<float> seen;
    // Added after the value was set to 80, so the list starts empty and the first entry can come
    // from the lowered maximum.
    slider->onValueChanged.Add([&seen](float v) { seen.push_back(v); });
    slider->SetMaxValue(50.f);
    EXPECT_FLOAT_EQ(slider->Value(), 50.f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.f);
    // Neither of these two calls may reach the listener: the first sets the value it already has,
    // the second is silent by design.
    slider->SetValue(50.f);
    slider->SetValueWithoutNotify(10.f);
    EXPECT_EQ(seen, std::vector<float>{50.f});
    // Stands after the check of the list because pulling the value from 10 down to 0 is a change
    // as well.
    slider->SetMaxValue(0.f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.f) << "ends that meet give 0, not a division by zero";
}

}  // namespace
}  // namespace moo::test
