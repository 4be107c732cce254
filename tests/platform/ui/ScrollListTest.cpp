// Dragging a scrolling list: following the finger, flinging, rubber ends and clipping.

#include "UIFixture.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UIRectMask.h"
#include "platform/ui/UIScrollList.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace moo::test {
namespace {

class ScrollListTest : public UIFixture {
protected:
    /// A 600x500 viewport holding 20 rows (or columns) of 100 units.
    void Build(bool column) {
        vertical = column;
        RectTransform* view = Box("List", nullptr, {0.5f, 0.5f}, {}, {600.f, 500.f});
        view->Object().AddComponent<UIImage>([](UIImage& i) { i.color = Color{0.1f, 0.1f, 0.1f, 1.f}; });
        view->Object().AddComponent<UIRectMask>();
        SceneObject* contentObject = scene->CreateObject("Content", &view->Object());
        content = contentObject->AddComponent<RectTransform>([column](RectTransform& r) {
            r.anchorMin = column ? Vector2{0.f, 1.f} : Vector2{0.f, 0.f};
            r.anchorMax = column ? Vector2{1.f, 1.f} : Vector2{0.f, 1.f};
            r.pivot = {0.f, 1.f};
            r.sizeDelta = {0.f, 0.f};
        });
        if (column)
            contentObject->AddComponent<VerticalLayoutGroup>(
                [](VerticalLayoutGroup& g) { g.controlChildWidth = true; });
        else
            contentObject->AddComponent<HorizontalLayoutGroup>(
                [](HorizontalLayoutGroup& g) { g.controlChildHeight = true; });
        contentObject->AddComponent<ContentSizeFitter>([column](ContentSizeFitter& f) {
            f.fitHeight = column;
            f.fitWidth = !column;
        });
        for (int i = 0; i < 20; ++i) {
            RectTransform* row = Box("Row", contentObject, {0.f, 0.f}, {}, {100.f, 100.f});
            row->Object().AddComponent<UIImage>([i](UIImage& img) {
                img.color = i % 2 ? Color{1.f, 0.8f, 0.f, 1.f} : Color{0.f, 0.8f, 1.f, 1.f};
            });
            if (i == 1) rowButton = row->Object().AddComponent<UIButton>();
        }
        list = view->Object().AddComponent<UIScrollList>([this, column](UIScrollList& s) {
            s.content = content;
            s.vertical = column;
            s.horizontal = !column;
        });
        rowButton->onClick.Add([this] { ++clicks; });
        Frame();
        viewRect = view->ScreenRect();
    }
    /// Drags by a screen offset in even steps, one per frame, then holds still for `hold` frames.
    void Drag(Vector2 from, Vector2 by, int steps, int hold, bool release = true) {
        finger.Press(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            finger.MoveTo(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        Frames(hold);
        if (release) {
            finger.Release();
            Frame();
        }
    }
    float Along(Vector2 v) const { return vertical ? v.y : v.x; }

    RectTransform* content = nullptr;
    UIScrollList* list = nullptr;
    UIButton* rowButton = nullptr;
    UIRect viewRect;
    int clicks = 0;
    bool vertical = true;
};

TEST_F(ScrollListTest, TheContentFollowsTheFingerThenFlingsAndStopsInside) {
    for (const bool isVertical : {true, false}) {
        SCOPED_TRACE(isVertical ? "vertical" : "horizontal");
        Build(isVertical);
        // 150 screen pixels is 300 canvas units: up for a column, left for a row.
        const Vector2 by = isVertical ? Vector2{0.f, -150.f} : Vector2{-150.f, 0.f};
        Drag(viewRect.Center(), by, 15, 10);
        const float moved = Along(content->anchoredPosition);
        EXPECT_NEAR(std::abs(moved), 300.f, 2.f);
        EXPECT_GT(isVertical ? moved : -moved, 0.f);
        EXPECT_EQ(list->Velocity(), Vector2{}) << "a finger held still leaves no fling";

        // A quick flick keeps going after the release, slows down and stays within the ends.
        Drag(viewRect.Center(), by, 3, 0);
        const float released = std::abs(Along(content->anchoredPosition));
        Frames(10);
        EXPECT_GT(std::abs(Along(content->anchoredPosition)), released + 20.f);
        Frames(300);
        EXPECT_EQ(list->Velocity(), Vector2{});
        EXPECT_LE(std::abs(Along(content->anchoredPosition)), 1500.f + 0.5f);  // 2000 of rows in 500 of view
        scene->Destroy(&list->Object());
        Frame();
    }
}

TEST_F(ScrollListTest, PullingPastTheStartStretchesAndSpringsBack) {
    Build(true);
    // Pull down 200 pixels (400 units) at the top: the content follows less than the finger.
    Drag(viewRect.Center(), {0.f, 200.f}, 10, 2, false);
    const float stretched = content->anchoredPosition.y;
    EXPECT_LT(stretched, -20.f);
    EXPECT_GT(stretched, -400.f);
    finger.Release();
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition.y, 0.f, 0.5f);
    EXPECT_NEAR(list->NormalizedPosition().y, 0.f, 1e-3f);
    list->SetNormalizedPosition({0.f, 1.f});
    EXPECT_NEAR(content->anchoredPosition.y, 1500.f, 0.5f);
}

TEST_F(ScrollListTest, ScrollByGlidesStepByStepAndStopsAtTheEnds) {
    for (const bool isVertical : {true, false}) {
        SCOPED_TRACE(isVertical ? "vertical" : "horizontal");
        Build(isVertical);
        // Toward the end a column's content moves up, a row's left. The view is 500 high, 600 wide.
        const float sign = isVertical ? 1.f : -1.f;
        const float step = isVertical ? 250.f : 300.f;
        const float end = 2000.f - 2.f * step;
        const Vector2 half = isVertical ? Vector2{0.f, 0.5f} : Vector2{0.5f, 0.f};
        auto scrolled = [&] { return sign * Along(content->anchoredPosition); };

        list->ScrollBy(half);
        Frame();
        EXPECT_GT(scrolled(), 1.f) << "it glides";
        EXPECT_LT(scrolled(), step);
        Frames(60);
        EXPECT_NEAR(scrolled(), step, 0.01f);

        // A step during a glide adds to where it goes.
        list->ScrollBy(half);
        Frame();
        list->ScrollBy(half);
        Frames(60);
        EXPECT_NEAR(scrolled(), 3.f * step, 0.01f);

        // Past the end it stops there, without stretching.
        float farthest = 0.f;
        for (int press = 0; press < 6; ++press) {
            list->ScrollBy(half);
            Frames(5);
            farthest = std::max(farthest, scrolled());
        }
        Frames(60);
        EXPECT_NEAR(scrolled(), end, 0.01f);
        EXPECT_LE(farthest, end + 0.01f);
        EXPECT_EQ(list->Velocity(), Vector2{});

        list->ScrollBy(half * -10.f);
        Frames(60);
        EXPECT_NEAR(scrolled(), 0.f, 0.01f);
        scene->Destroy(&list->Object());
        Frame();
    }
}

TEST_F(ScrollListTest, DraggingFromAButtonScrollsWithoutClicking) {
    Build(true);
    const Vector2 onButton = CentreOf(*rowButton);
    Drag(onButton, {0.f, -60.f}, 6, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition.y, 50.f);
    Frames(120);
    list->SetNormalizedPosition({0.f, 0.f});
    finger.Tap(CentreOf(*rowButton));
    Frame();
    EXPECT_EQ(clicks, 1) << "a plain tap still clicks";
}

TEST_F(ScrollListTest, RowsOutsideTheViewportAreClipped) {
    Build(true);
    // Rows run on below the viewport; nothing shows under its lower edge.
    const int x = static_cast<int>(viewRect.Center().x);
    EXPECT_GT(Pixel(x, static_cast<int>(viewRect.YMax()) - 3).g, 0.7f);
    EXPECT_LT(Pixel(x, static_cast<int>(viewRect.YMax()) + 3).g, 0.05f);
    // Nor are presses taken there.
    finger.Tap({viewRect.Center().x, viewRect.YMax() + 20.f});
    Frame();
    EXPECT_FALSE(events->PressStartedOverUI());
}

}  // namespace
}  // namespace moo::test
