// Boxes from anchors and pivots, canvas scaling at different outputs, and the layout groups.

#include "UIFixture.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace moo::test {
namespace {

::testing::AssertionResult RectNear(const UIRect& a, const UIRect& b, float tol = 0.01f) {
    // All four fields are compared separately, so a shift in one edge can't be hidden by another.
    // A difference equal to the tolerance still passes.
    if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.width - b.width) <= tol &&
        std::abs(a.height - b.height) <= tol)
        return ::testing::AssertionSuccess();
    // Both rectangles go into the message, because a bare EXPECT_TRUE would only say that the
    // match was false.
    return ::testing::AssertionFailure() << "got {" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << "} expected {" << b.x << ", " << b.y << ", " << b.width << ", " << b.height
                                         << "}";
}

// Holds the arguments of RectTransform::Place after the parent, in call order, and the rectangle
// they must give. The rectangle's x and y are its lower-left corner, with y growing upward.
struct PlaceCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UIRect expected;
};

// The anchors pick a region of the parent, sizeDelta is added to that region's size, and the pivot
// says which point of the box lands at the anchor plus position. For the upper-right case the
// anchor point is 1100,2200, the offset moves it to 1080,2170, and taking off the full 200x100
// gives 880,2070. For the inset case the anchors span 1000x2000, so a delta of -40 leaves
// 960x1960, centred on 600,1200.
TEST(RectTransformPlace, AnchorsPivotsAndSizes) {
    // The parent's origin is not zero and its sides differ, so a result that drops the origin or
    // swaps the axes can't match.
    const UIRect parent{100.f, 200.f, 1000.f, 2000.f};
    const PlaceCase cases[] = {
        {"centred fixed box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.f, 0.f},
         {200.f, 100.f},
         {500.f, 1150.f, 200.f, 100.f}},
        {"upper-right corner, pivot there",
         {1.f, 1.f},
         {1.f, 1.f},
         {1.f, 1.f},
         {-20.f, -30.f},
         {200.f, 100.f},
         {880.f, 2070.f, 200.f, 100.f}},
        {"lower-left corner, centred pivot",
         {0.f, 0.f},
         {0.f, 0.f},
         {0.5f, 0.5f},
         {150.f, 60.f},
         {100.f, 40.f},
         {200.f, 240.f, 100.f, 40.f}},
        {"stretched with an inset",
         {0.f, 0.f},
         {1.f, 1.f},
         {0.5f, 0.5f},
         {0.f, 0.f},
         {-40.f, -40.f},
         {120.f, 220.f, 960.f, 1960.f}},
        {"top strip, full width",
         {0.f, 1.f},
         {1.f, 1.f},
         {0.5f, 1.f},
         {0.f, 0.f},
         {0.f, 150.f},
         {100.f, 2050.f, 1000.f, 150.f}},
        {"half anchors, moved pivot",
         {0.25f, 0.f},
         {0.75f, 0.5f},
         {0.f, 0.f},
         {10.f, 20.f},
         {0.f, 0.f},
         {360.f, 220.f, 500.f, 1000.f}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(RectNear(RectTransform::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta),
                             c.expected));
    }
}

class LayoutTest : public UIFixture {};

// One output size with what the canvas must make of it. The boxes here are in screen pixels with y
// growing downward from the top, unlike the canvas rectangles, where y grows upward.
struct OutputCase {
    Vector2 output;
    float scale;
    Vector2 canvasSize;
    UIRect cornerBox;  // screen pixels of a 200x100 box 20 and 30 units in from the upper-right corner
    UIRect bottomBar;  // screen pixels of a full-width bar 150 units tall at the bottom
};

// The scale is the smaller of output width over 1080 and output height over 1920, and the canvas
// size is the output divided by that scale. For 1440x1920 the ratios are 1.33 and 1, so the scale
// is 1 and the canvas is 1440 wide.
TEST_F(LayoutTest, CanvasScalesFromTheReferenceKeepingTheAspect) {
    RectTransform* corner = Box("Corner", nullptr, {1.f, 1.f}, {-20.f, -30.f}, {200.f, 100.f});
    RectTransform* bar = Box("Bar", nullptr, {0.5f, 0.f}, {0.f, 0.f}, {0.f, 150.f});
    // The anchors are spread along the whole bottom edge, so a sizeDelta of 0 in x means exactly
    // the canvas width, whatever that becomes at each output. The bottom pivot makes the 150 units
    // rise from the edge.
    bar->anchorMin = {0.f, 0.f};
    bar->anchorMax = {1.f, 0.f};
    bar->pivot = {0.5f, 0.f};
    const OutputCase cases[] = {
        // Half the reference: everything at half size.
        {{540.f, 960.f}, 0.5f, {1080.f, 1920.f}, {430.f, 15.f, 100.f, 50.f}, {0.f, 885.f, 540.f, 75.f}},
        // A taller phone: the width decides, the canvas gets longer.
        {{1080.f, 2400.f}, 1.f, {1080.f, 2400.f}, {860.f, 30.f, 200.f, 100.f}, {0.f, 2250.f, 1080.f, 150.f}},
        // A wide window: the height decides, the canvas gets wider.
        {{1440.f, 1920.f}, 1.f, {1440.f, 1920.f}, {1220.f, 30.f, 200.f, 100.f}, {0.f, 1770.f, 1440.f, 150.f}},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output.x << "x" << c.output.y);
        // The same two boxes are kept through all the cases, so this also checks that they follow
        // a change of output size and aren't stuck with the first one.
        canvas->SetScreenSize(c.output);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(canvas->Size().x, c.canvasSize.x);
        EXPECT_FLOAT_EQ(canvas->Size().y, c.canvasSize.y);
        EXPECT_TRUE(RectNear(corner->ScreenRect(), c.cornerBox));
        EXPECT_TRUE(RectNear(bar->ScreenRect(), c.bottomBar));
        // Going to the screen and back must return the same point, which ties the two conversions
        // together, including the flip of the y axis.
        const Vector2 p = canvas->CanvasToScreen({100.f, 100.f});
        EXPECT_NEAR(canvas->ScreenToCanvas(p).x, 100.f, 1e-3f);
        EXPECT_NEAR(canvas->ScreenToCanvas(p).y, 100.f, 1e-3f);
    }
}

// Layout rectangles and drawn rectangles are kept apart: CanvasRect leaves out the parent's scale,
// while ScreenRect applies it and then the canvas scale. At the 540x960 output the drawn child has
// its left edge at 590 units, or 295 pixels, and its top at (1920 - 1060) / 2 = 430 pixels.
TEST_F(LayoutTest, ScaleAndOffsetOfParentsCarryDown) {
    RectTransform* parent = Box("Parent", nullptr, {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f});
    RectTransform* child = Box("Child", &parent->Object(), {1.f, 1.f}, {0.f, 0.f}, {100.f, 100.f});
    child->pivot = {1.f, 1.f};
    // The parent is scaled to a half about its centre (the canvas centre, 540,960 in canvas units).
    parent->Object().transform.SetLocalScale({0.5f, 0.5f, 1.f});
    // The parent covers 340..740 by 760..1160, so its upper-right 100x100 starts at 640,1060.
    EXPECT_TRUE(RectNear(child->CanvasRect(), {640.f, 1060.f, 100.f, 100.f}));  // layout ignores scale
    // Drawn: the parent spans 440..640 x 860..1060 in canvas units; the child its upper-right 50x50.
    EXPECT_TRUE(RectNear(child->ScreenRect(), {295.f, 430.f, 25.f, 25.f}));
    // The transform's local position moves the box in canvas units (what position tweens use).
    parent->Object().transform.SetLocalScale({1.f, 1.f, 1.f});
    // The offset adds to the layout place: 640 - 40 = 600 and 1060 + 20 = 1080.
    child->Object().transform.SetLocalPosition({-40.f, 20.f, 0.f});
    EXPECT_TRUE(RectNear(child->CanvasRect(), {600.f, 1080.f, 100.f, 100.f}));
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenAndTheFitterGrows) {
    RectTransform* list = Box("List", nullptr, {0.5f, 1.f}, {0.f, 0.f}, {600.f, 100.f});
    // With the pivot on the top edge, the list grows downward when the fitter changes its height,
    // so the top stays at the canvas top, 1920.
    list->pivot = {0.5f, 1.f};
    list->Object().AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
        g.padding = {10.f, 10.f, 20.f, 30.f};
        g.spacing = 5.f;
        g.childAlignment.horizontal = EHorizontalAlignment::Center;
        // Children keep their own widths, which is what lets the centring show: a 200 wide child
        // in the 600 wide list starts 200 in.
        g.controlChildWidth = false;
    });
    list->Object().AddComponent<ContentSizeFitter>();
    RectTransform* a = Box("A", &list->Object(), {0.f, 0.f}, {}, {200.f, 100.f});
    RectTransform* b = Box("B", &list->Object(), {0.f, 0.f}, {}, {400.f, 50.f});
    // It sits between B and C and is very tall, so counting its height, or only a spacing for it,
    // would move C and change the total.
    RectTransform* hidden = Box("Hidden", &list->Object(), {0.f, 0.f}, {}, {400.f, 999.f});
    RectTransform* c = Box("C", &list->Object(), {0.f, 0.f}, {}, {100.f, 70.f});
    hidden->Object().SetActive(false);
    // Layout is run by hand here, after the inactive child is set, so no frame is needed before
    // reading the rectangles.
    canvas->ApplyLayout();
    // 20 + 100 + 5 + 50 + 5 + 70 + 30: the inactive child takes no room.
    EXPECT_FLOAT_EQ(list->Size().y, 280.f);
    const float top = 1920.f;
    const float left = 540.f - 300.f;
    // Each bottom edge is the running sum from the top: 20 + 100 = 120, then 5 + 50 more gives
    // 175, then 5 + 70 more gives 250.
    EXPECT_TRUE(RectNear(a->CanvasRect(), {left + 200.f, top - 120.f, 200.f, 100.f}));
    EXPECT_TRUE(RectNear(b->CanvasRect(), {left + 100.f, top - 175.f, 400.f, 50.f}));
    EXPECT_TRUE(RectNear(c->CanvasRect(), {left + 250.f, top - 250.f, 100.f, 70.f}));
}

TEST_F(LayoutTest, HorizontalGroupSharesTheWidthWhenItControlsIt) {
    RectTransform* row = Box("Row", nullptr, {0.5f, 0.5f}, {0.f, 0.f}, {618.f, 200.f});
    row->Object().AddComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        g.padding = UIPadding::All(10.f);
        g.spacing = 20.f;
        g.controlChildWidth = true;
        g.controlChildHeight = true;
    });
    std::vector<RectTransform*> cells;
    // The 50x50 given here must not survive, since the group controls both width and height.
    for (const char* name : {"A", "B", "C"}) cells.push_back(Box(name, &row->Object(), {0.f, 0.f}, {}, {50.f, 50.f}));
    canvas->ApplyLayout();
    // (618 - 20 padding - 40 spacing) / 3 = 186 wide, 180 tall.
    const UIRect r = row->CanvasRect();
    // Each cell starts one width and one spacing after the last, 186 + 20 = 206. The third ends at
    // 10 + 412 + 186 = 608, leaving the 10 of right padding.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(RectNear(cells[static_cast<std::size_t>(i)]->CanvasRect(),
                             {r.x + 10.f + static_cast<float>(i) * 206.f, r.y + 10.f, 186.f, 180.f}));
}

TEST_F(LayoutTest, GridFillsRowsAndAlignsTheBlock) {
    RectTransform* grid = Box("Grid", nullptr, {0.5f, 0.5f}, {0.f, 0.f}, {1000.f, 800.f});
    auto* g = grid->Object().AddComponent<GridLayoutGroup>([](GridLayoutGroup& group) {
        group.cellSize = {200.f, 100.f};
        group.spacing = {10.f, 20.f};
        group.padding = UIPadding::All(15.f);
        group.childAlignment = UIAlignment::Centered();
    });
    std::vector<RectTransform*> cells;
    // The 1x1 size is replaced by the group's cellSize. Seven cells leave the second row of four
    // one short.
    for (int i = 0; i < 7; ++i) cells.push_back(Box("Cell", &grid->Object(), {0.f, 0.f}, {}, {1.f, 1.f}));
    canvas->ApplyLayout();
    // Flexible: (970 + 10) / 210 = 4 columns, 2 rows; the 830x220 block is centred in 970x770.
    EXPECT_EQ(g->Columns(), 4);
    // Seven cells in four columns round up to two rows.
    EXPECT_EQ(g->Rows(), 2);
    const UIRect r = grid->CanvasRect();
    // The block is 4 * 200 + 3 * 10 = 830 wide and 2 * 100 + 20 = 220 high. Half the spare room
    // goes on each side: 70 across and 275 down.
    const float blockLeft = r.x + 15.f + (970.f - 830.f) * 0.5f;
    const float blockTop = r.YMax() - 15.f - (770.f - 220.f) * 0.5f;
    EXPECT_TRUE(RectNear(cells[0]->CanvasRect(), {blockLeft, blockTop - 100.f, 200.f, 100.f}));
    // Index 5 is the second column of the second row: one 210 step to the right, and its bottom
    // edge is 100 + 20 + 100 below the block's top.
    EXPECT_TRUE(RectNear(cells[5]->CanvasRect(), {blockLeft + 210.f, blockTop - 220.f, 200.f, 100.f}));

    // Changing the constraint on a live group must take effect at the next layout. Seven cells in
    // three columns need three rows, and the block becomes 620x340.
    g->constraint = GridLayoutGroup::EConstraint::FixedColumnCount;
    g->constraintCount = 3;
    canvas->ApplyLayout();
    EXPECT_EQ(g->Rows(), 3);
    // Index 3 now opens the second row, so it has no column offset and the same 220 drop.
    EXPECT_TRUE(RectNear(cells[3]->CanvasRect(), {r.x + 15.f + (970.f - 620.f) * 0.5f,
                                                  r.YMax() - 15.f - (770.f - 340.f) * 0.5f - 220.f, 200.f, 100.f}));
}

}  // namespace
}  // namespace moo::test
