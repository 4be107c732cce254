// A frame is compared with the one shown part by part: the same parts draw the same picture; where
// parts differ, only the pixels they touched before and now are drawn again, and a frame of other
// parts altogether (another number of them, another seed or output) is drawn whole. The render
// context drawing in part touches nothing outside its limit, looking at a frame draws nothing, and
// what a look sent is drawn again in a box from what it kept.

#include "platform/render/DrawnParts.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TexturePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace moo::test {
namespace {

constexpr SDL_Rect output{0, 0, 100, 200};

struct Quad {
    std::uint64_t look;
    SDL_FPoint at;  // top left of a 10 by 10 quad
};

DrawnParts Frame(const std::vector<Quad>& quads, std::uint64_t seed = 0, SDL_Rect whole = output) {
    DrawnParts parts;
    parts.Start(seed, whole);
    for (const Quad& q : quads) {
        const SDL_FPoint corners[4] = {
            q.at, {q.at.x + 10.f, q.at.y}, {q.at.x + 10.f, q.at.y + 10.f}, {q.at.x, q.at.y + 10.f}};
        parts.Add(q.look, corners, 4);
    }
    return parts;
}

/// The frame with a clip after its draws.
DrawnParts Clipped(DrawnParts parts, std::uint64_t look = 7, SDL_Rect clip = {10, 10, 20, 20}) {
    parts.Add(look, clip);
    return parts;
}

struct ChangeCase {
    const char* name;
    DrawnParts was;
    DrawnParts now;
    std::vector<SDL_Rect> changed;
};

class DrawnPartsChanged : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DrawnPartsChanged, IsWhereThePartsDiffer) {
    const ChangeCase& c = GetParam();
    const std::vector<SDL_Rect> changed = DrawnParts::Changed(c.was, c.now);
    ASSERT_EQ(changed.size(), c.changed.size());
    for (std::size_t i = 0; i < changed.size(); ++i) {
        EXPECT_EQ(changed[i].x, c.changed[i].x) << i;
        EXPECT_EQ(changed[i].y, c.changed[i].y) << i;
        EXPECT_EQ(changed[i].w, c.changed[i].w) << i;
        EXPECT_EQ(changed[i].h, c.changed[i].h) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DrawnPartsChanged,
    ::testing::Values(
        ChangeCase{"TheSame", Frame({{1, {5, 5}}, {2, {50, 60}}}), Frame({{1, {5, 5}}, {2, {50, 60}}}), {}},
        // A pixel around each box, for the blitters' rounding.
        ChangeCase{"OneRecoloured",
                   Frame({{1, {5, 5}}, {2, {50, 60}}}),
                   Frame({{1, {5, 5}}, {3, {50, 60}}}),
                   {{49, 59, 12, 12}}},
        ChangeCase{"OneMovedNearby",
                   Frame({{1, {5, 5}}, {2, {50, 60}}}),
                   Frame({{1, {5, 5}}, {2, {70, 60}}}),
                   {{49, 59, 32, 12}}},
        ChangeCase{"TwoApart",
                   Frame({{1, {5, 5}}, {2, {50, 160}}}),
                   Frame({{3, {5, 5}}, {4, {50, 160}}}),
                   {{4, 4, 12, 12}, {49, 159, 12, 12}}},
        // Past a few, the two whose box adds the fewest pixels are joined: the left column here.
        ChangeCase{"MoreThanAFewApartJoinTheNearest",
                   Frame({{1, {0, 0}}, {2, {40, 50}}, {3, {80, 100}}, {4, {0, 150}}}),
                   Frame({{5, {0, 0}}, {6, {40, 50}}, {7, {80, 100}}, {8, {0, 150}}}),
                   {{39, 49, 12, 12}, {79, 99, 12, 12}, {0, 0, 11, 161}}},
        // A joined box that reaches another takes it in too.
        ChangeCase{"AJoinedBoxTakesInWhatItReaches",
                   Frame({{1, {0, 0}}, {2, {0, 100}}, {3, {20, 50}}, {4, {90, 190}}}),
                   Frame({{5, {0, 0}}, {6, {0, 100}}, {7, {20, 50}}, {8, {90, 190}}}),
                   {{0, 0, 31, 111}, {89, 189, 11, 11}}},
        ChangeCase{"CutToTheOutput", Frame({{1, {95, 5}}}), Frame({{2, {95, 5}}}), {{94, 4, 6, 12}}},
        // A draw put in or left out, with those after it moved along, is where it lies.
        ChangeCase{"OnePutIn",
                   Frame({{1, {5, 5}}, {3, {50, 160}}}),
                   Frame({{1, {5, 5}}, {2, {50, 60}}, {3, {50, 160}}}),
                   {{49, 59, 12, 12}}},
        ChangeCase{"OneLeftOutAndAnotherChanged",
                   Frame({{1, {5, 5}}, {2, {50, 60}}, {3, {50, 160}}, {4, {80, 100}}}),
                   Frame({{1, {5, 5}}, {3, {50, 160}}, {5, {80, 100}}}),
                   {{49, 59, 12, 12}, {79, 99, 12, 12}}},
        ChangeCase{"SeveralPutInAtTheEnd",
                   Frame({{1, {5, 5}}}),
                   Frame({{1, {5, 5}}, {2, {50, 60}}, {3, {52, 62}}}),
                   {{49, 59, 14, 14}}},
        ChangeCase{"AClipPutIn", Frame({{1, {5, 5}}}), Clipped(Frame({{1, {5, 5}}})), {output}},
        ChangeCase{"AClipForADraw", Clipped(Frame({{1, {5, 5}}})), Frame({{1, {5, 5}}, {2, {40, 40}}}), {output}},
        ChangeCase{"MostOfTheOutputIsTheWholeOfIt",
                   Clipped(Frame({{1, {5, 5}}}), 7, {0, 0, 100, 150}),
                   Clipped(Frame({{1, {5, 5}}}), 8, {0, 0, 100, 150}),
                   {output}},
        ChangeCase{"AnotherSeed", Frame({{1, {5, 5}}}, 1), Frame({{1, {5, 5}}}, 2), {output}},
        ChangeCase{
            "AnotherOutput", Frame({{1, {5, 5}}}), Frame({{1, {5, 5}}}, 0, {0, 0, 100, 100}), {{0, 0, 100, 100}}},
        ChangeCase{"NothingShownYet", DrawnParts{}, Frame({{1, {5, 5}}}), {output}}),
    [](const ::testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

class PartialDraws : public ::testing::Test {
protected:
    PartialDraws() {
        target = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(target, nullptr, background);
        renderer = SDL_CreateSoftwareRenderer(target);
        white = TexturePixels::Create(renderer, 4, 4, [](std::uint32_t* to, int pitch) {
            for (int y = 0; y < 4; ++y) std::fill_n(to + y * pitch, 4, 0xFFFFFFFFu);
        });
        context.sdl = renderer;
        context.software = true;
        context.surface = target;
        context.outputSize = {40.f, 30.f};
        context.parts.Start(0, {0, 0, 40, 30});
    }
    ~PartialDraws() override {
        TexturePixels::Destroy(white);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    /// A white quad over the whole target.
    void DrawEverywhere() {
        const SDL_FPoint corners[4] = {{0.f, 0.f}, {40.f, 0.f}, {40.f, 30.f}, {0.f, 30.f}};
        context.AddQuad(white, corners, SDL_Color{255, 255, 255, 255});
        context.Flush();
        SDL_RenderFlush(renderer);
    }
    std::uint32_t At(int x, int y) const { return static_cast<const std::uint32_t*>(target->pixels)[y * 40 + x]; }

    static constexpr std::uint32_t background = 0xFF102030u;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* white = nullptr;
    RenderContext context;
};

TEST_F(PartialDraws, ALimitedDrawTouchesOnlyItsLimitEvenUnderAClipOfItsOwn) {
    const SDL_Rect limit{10, 5, 8, 6};
    context.LimitTo(&limit);
    DrawEverywhere();
    // A clip asked for inside the draw is cut to the limit too; one outside it leaves nothing to draw.
    const SDL_Rect overlapping{14, 0, 20, 8};
    context.SetClip(&overlapping);
    DrawEverywhere();
    const SDL_Rect apart{30, 20, 5, 5};
    context.SetClip(&apart);
    DrawEverywhere();
    context.SetClip(nullptr);
    context.LimitTo(nullptr);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const SDL_Point p{x, y};
            EXPECT_EQ(At(x, y), SDL_PointInRect(&p, &limit) ? 0xFFFFFFFFu : background) << x << "," << y;
        }
    // Unlimited again, it draws everywhere.
    DrawEverywhere();
    EXPECT_EQ(At(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(39, 29), 0xFFFFFFFFu);
}

TEST_F(PartialDraws, LookingAtAFrameDrawsNothingAndNotesEveryPart) {
    context.partsOnly = true;
    DrawEverywhere();
    const SDL_Rect clip{1, 1, 5, 5};
    context.SetClip(&clip);
    context.AddGeometry(white,
                        {{{0.f, 0.f}, {255, 255, 255, 255}, {0.f, 0.f}},
                         {{40.f, 0.f}, {255, 255, 255, 255}, {1.f, 0.f}},
                         {{0.f, 30.f}, {255, 255, 255, 255}, {0.f, 1.f}}},
                        {0, 1, 2});
    EXPECT_EQ(context.parts.Count(), 4u);  // the seed, the quad, the clip, the triangle
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(At(x, y), background) << x << "," << y;
}

TEST_F(PartialDraws, ALookDrawnAgainInABoxDrawsWhatItSentThereUnderItsClips) {
    context.partsOnly = true;
    context.StartLook();
    // A quad over everything, a fan clipped to the right half, and a quad far from the box.
    DrawEverywhere();
    const SDL_Rect rightHalf{20, 0, 20, 30};
    context.SetClip(&rightHalf);
    const SDL_FPoint rim[4] = {{0.f, 0.f}, {40.f, 0.f}, {40.f, 30.f}, {0.f, 30.f}};
    context.AddFan({20.f, 15.f}, SDL_Color{0, 0, 255, 255}, rim, 4, SDL_Color{0, 0, 255, 255});
    context.SetClip(nullptr);
    context.partsOnly = false;
    ASSERT_EQ(At(15, 10), background) << "the look drew nothing";

    const SDL_Rect box{15, 8, 10, 6};
    context.LimitTo(&box);
    context.DrawLooked(box);
    context.LimitTo(nullptr);
    SDL_RenderFlush(renderer);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const SDL_Point p{x, y};
            const std::uint32_t expected = !SDL_PointInRect(&p, &box) ? background
                                           : x >= 20                  ? 0xFF0000FFu
                                                                      : 0xFFFFFFFFu;
            ASSERT_EQ(At(x, y), expected) << x << "," << y;
        }
    // The parts are still those of the look.
    EXPECT_EQ(context.parts.Count(), 5u);  // the seed, the quad, the clip, the fan, the clip
}

}  // namespace
}  // namespace moo::test
