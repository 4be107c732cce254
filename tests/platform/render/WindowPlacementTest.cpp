// The window opens at the largest 9:16 client area that fits the usable part of the display
// together with its frame, centred there.

#include "platform/render/WindowPlacement.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

struct PlacementCase {
    const char* name;
    SDL_Rect usable;
    WindowPlacement::Frame frame;
    SDL_Rect client;
};

class WindowPlacementFit : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementFit, FitsAndCentres) {
    const PlacementCase& c = GetParam();
    const SDL_Rect r = WindowPlacement::Fit(c.usable, c.frame, 540.f / 960.f);
    EXPECT_EQ(r.w, c.client.w);
    EXPECT_EQ(r.h, c.client.h);
    EXPECT_EQ(r.x, c.client.x);
    EXPECT_EQ(r.y, c.client.y);
    // Frame and all, the window stays inside the usable area.
    EXPECT_GE(r.x - c.frame.left, c.usable.x);
    EXPECT_GE(r.y - c.frame.top, c.usable.y);
    EXPECT_LE(r.x + r.w + c.frame.right, c.usable.x + c.usable.w);
    EXPECT_LE(r.y + r.h + c.frame.bottom, c.usable.y + c.usable.h);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowPlacementFit,
                         ::testing::Values(
                             // A 1366x768 laptop with a 32-pixel panel at the top and a 28-pixel title bar.
                             PlacementCase{
                                 "LaptopWithPanelAndTitleBar", {0, 32, 1366, 736}, {28, 1, 1, 1}, {484, 60, 397, 707}},
                             PlacementCase{"LaptopBare", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
                             PlacementCase{"FullHdDesktop", {0, 0, 1920, 1080}, {}, {656, 0, 607, 1080}},
                             // A second display to the right: the window goes there, not to the origin.
                             PlacementCase{"SecondDisplay", {1920, 0, 1080, 1920}, {}, {1920, 0, 1080, 1920}},
                             // A display wider in shape than the game's is filled by height; a narrow one by width.
                             PlacementCase{"NarrowArea", {0, 0, 300, 1000}, {}, {0, 233, 300, 533}}),
                         [](const ::testing::TestParamInfo<PlacementCase>& p) { return std::string(p.param.name); });

struct WithinCase {
    const char* name;
    SDL_Rect client;
    SDL_Rect kept;
};

class WindowPlacementWithin : public ::testing::TestWithParam<WithinCase> {};

TEST_P(WindowPlacementWithin, KeepsTheWindowOnTheLaptopScreen) {
    // 1366x768 with a 20-pixel title bar and 1-pixel borders.
    const SDL_Rect usable{0, 0, 1366, 768};
    const WindowPlacement::Frame frame{20, 1, 1, 1};
    const WithinCase& c = GetParam();
    const SDL_Rect r = WindowPlacement::Within(usable, frame, c.client);
    EXPECT_EQ(r.x, c.kept.x);
    EXPECT_EQ(r.y, c.kept.y);
    EXPECT_EQ(r.w, c.kept.w);
    EXPECT_EQ(r.h, c.kept.h);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementWithin,
    ::testing::Values(WithinCase{"AlreadyInside", {474, 20, 432, 747}, {474, 20, 432, 747}},
                      // Asked 600x900 on a 768-pixel screen: the height the screen has, at the same place.
                      WithinCase{"TooTall", {474, 20, 600, 900}, {474, 20, 600, 747}},
                      WithinCase{"PastTheBottom", {474, 200, 432, 700}, {474, 67, 432, 700}},
                      WithinCase{"PastTheRightAndTooWide", {900, 20, 1500, 500}, {1, 20, 1364, 500}},
                      WithinCase{"AboveTheTop", {100, -50, 400, 300}, {100, 20, 400, 300}}),
    [](const ::testing::TestParamInfo<WithinCase>& p) { return std::string(p.param.name); });

TEST(WindowPlacementTest, AFrameLargerThanTheAreaStillLeavesAClientArea) {
    const SDL_Rect r = WindowPlacement::Fit({0, 0, 10, 10}, {20, 20, 20, 20}, 540.f / 960.f);
    EXPECT_EQ(r.w, 1);
    EXPECT_EQ(r.h, 1);
}

}  // namespace
}  // namespace moo::test

namespace moo::test {
namespace {

TEST(WindowPlacementTest, AKeptPlaceCountsOnlyWhereItLiesWhollyOnADisplay) {
    const std::vector<SDL_Rect> twoDisplays = {{0, 0, 1920, 1080}, {1920, 0, 1366, 768}};
    struct Case {
        SDL_Rect client;
        bool fits;
    };
    const std::vector<Case> cases = {
        {{100, 50, 540, 960}, true},    // on the first
        {{2000, 10, 400, 700}, true},   // on the second
        {{1700, 10, 400, 700}, false},  // across the seam
        {{2000, 10, 400, 800}, false},  // past the second's bottom
        {{-300, 0, 540, 960}, false},   // left of every display: a display that was there is gone
        {{100, 50, 0, 960}, false},     // no size
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::FitsADisplay(c.client, twoDisplays), c.fits)
            << c.client.x << "," << c.client.y << " " << c.client.w << "x" << c.client.h;
    EXPECT_FALSE(WindowPlacement::FitsADisplay({0, 0, 10, 10}, {})) << "no display, no place";
}

}  // namespace
}  // namespace moo::test
