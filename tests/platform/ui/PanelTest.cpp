// Panels shown and hidden with their animation on real time, auto-hide and its cancel.

#include "UIFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIPanel.h"

namespace moo::test {
namespace {

// Builds one panel per call and counts its OnShown and OnHidden calls, so the tests can tell a
// finished animation from one that was turned back. Frames advance by a sixtieth of a second, so
// the 0.2 s animation takes about 12 of them.
class PanelTest : public UIFixture {
protected:
    UIPanel* MakePanel(UIPanel::EAnimation animation, bool startActive) {
        RectTransform* box = Box("Panel", nullptr, {0.5f, 0.5f}, {}, {600.f, 400.f});
        box->Object().AddComponent<UIImage>();
        // The active state is set before UIPanel is added, because the panel takes its starting
        // state, shown or hidden, from the object.
        box->Object().SetActive(startActive);
        auto* panel = box->Object().AddComponent<UIPanel>([animation](UIPanel& p) {
            p.animation = animation;
            p.duration = 0.2f;
        });
        panel->OnShown.Add([this] { ++shown; });
        panel->OnHidden.Add([this] { ++hidden; });
        return panel;
    }

    // These counts run over all panels made in a test and are not reset between them.
    int shown = 0;
    int hidden = 0;
};

TEST_F(PanelTest, ShowAndHideAnimateThenTheObjectGoesInactive) {
    UIPanel* panel = MakePanel(UIPanel::EAnimation::Fade, false);
    EXPECT_FALSE(panel->IsVisible());
    panel->Show();
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(panel->Object().ActiveSelf());
    Frames(6);  // 0.1 s: half way
    // The bounds are loose on purpose: they only require that the fade is under way, not a certain
    // curve.
    const float middle = panel->GetComponent<CanvasGroup>()->alpha;
    EXPECT_GT(middle, 0.2f);
    EXPECT_LT(middle, 1.f);
    // Sixteen frames in all, about 0.27 s, are past the 0.2 s duration.
    Frames(10);
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 1.f);
    EXPECT_EQ(shown, 1);

    // IsVisible and interactable drop at once, while the object stays active until the fade is
    // over and only then reports OnHidden.
    panel->Hide();
    EXPECT_FALSE(panel->IsVisible()) << "a panel on its way out no longer counts as visible";
    EXPECT_FALSE(panel->GetComponent<CanvasGroup>()->interactable);
    Frames(20);
    EXPECT_FALSE(panel->Object().ActiveSelf());
    EXPECT_EQ(hidden, 1);
    panel->Hide();
    Frames(2);
    EXPECT_EQ(hidden, 1) << "hiding a hidden panel does nothing";
}

TEST_F(PanelTest, AnimationsRunOnRealTimeWhileTheGameIsPaused) {
    struct Case {
        UIPanel::EAnimation animation;
        const char* what;
    };
    for (const Case c : {Case{UIPanel::EAnimation::Scale, "scale"}, Case{UIPanel::EAnimation::SlideFromLeft, "slide"},
                         Case{UIPanel::EAnimation::None, "none"}}) {
        SCOPED_TRACE(c.what);
        UIPanel* panel = MakePanel(c.animation, false);
        // With game time stopped, an animation driven by scaled time would never reach a progress
        // of 1.
        Time::SetTimeScale(0.f);
        panel->Show();
        // About 0.03 s in, the panel must still be near its starting pose. The None case has no
        // such pose, so it is only checked at the end.
        Frames(2);
        if (c.animation == UIPanel::EAnimation::Scale) {
            EXPECT_LT(panel->GetTransform().LocalScale().x, 0.9f);
        }
        if (c.animation == UIPanel::EAnimation::SlideFromLeft) {
            EXPECT_LT(panel->GetTransform().LocalPosition().x, -100.f);
        }
        Frames(20);
        EXPECT_FLOAT_EQ(panel->Progress(), 1.f);
        EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1.f);
        EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().x, 0.f);
        // The time scale is static, so it is put back before the next panel is made.
        Time::SetTimeScale(1.f);
        scene->Destroy(&panel->Object());
        Frame();
    }
}

TEST_F(PanelTest, AutoHideHidesAfterTheDelaySinceTheLastShow) {
    UIPanel* panel = MakePanel(UIPanel::EAnimation::None, false);
    Time::SetTimeScale(0.f);
    panel->ShowAndAutoHide(1.f);
    EXPECT_TRUE(panel->AutoHidePending());
    Frames(42);     // 0.7 s
    panel->Show();  // showing again restarts the wait
    // By now 1.4 s have passed since the first show but only 0.7 s since the second, so the panel
    // is still up. The next 24 frames bring that to 1.1 s, past the 1 s delay.
    Frames(42);
    EXPECT_TRUE(panel->IsVisible());
    Frames(24);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(panel->Object().ActiveSelf());
    EXPECT_EQ(hidden, 1);
}

TEST_F(PanelTest, CancellingAutoHideKeepsThePanelUp) {
    UIPanel* panel = MakePanel(UIPanel::EAnimation::Fade, true);
    Frame();
    EXPECT_TRUE(panel->IsVisible()) << "a panel that starts active starts shown";
    panel->SetAutoHide(true, 0.5f);
    panel->Show();
    EXPECT_TRUE(panel->AutoHidePending());
    // Ten frames are about 0.17 s, so the 0.5 s wait is still running when it is cancelled.
    Frames(10);
    panel->CancelAutoHide();
    panel->SetAutoHide(false, 0.5f);
    // A full second is twice the delay, so a wait that was still armed would have hidden the
    // panel.
    Frames(60);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(panel->AutoHidePending());
    EXPECT_EQ(hidden, 0);
}

TEST_F(PanelTest, ShowingWhileHidingTurnsBack) {
    UIPanel* panel = MakePanel(UIPanel::EAnimation::Fade, true);
    Frame();
    panel->Hide();
    // Half of the fade out has run when Show turns it round. OnHidden must then not fire at all,
    // and OnShown fires once, when the panel is fully back.
    Frames(6);
    panel->Show();
    Frames(20);
    EXPECT_TRUE(panel->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Progress(), 1.f);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(panel->GetComponent<CanvasGroup>()->interactable);
}

}  // namespace
}  // namespace moo::test
