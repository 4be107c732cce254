// An SVG's own size comes from its start tag (the viewBox, else a width and a height in pixels),
// read from the text: learning it rasterises nothing.

#include "platform/core/Log.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/TexturePixels.h"
#include "platform/render/TextureStore.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace moo::test {
namespace {

struct SizeCase {
    const char* name;
    const char* startTag;
    bool readable;
    int width;
    int height;
};

class SvgSize : public CoreFixture, public ::testing::WithParamInterface<SizeCase> {
protected:
    SvgSize() {
        folder = MakeTempFolder("moo-art");
        ArtLibrary::Instance().SetArtFolder(folder);
    }
    ~SvgSize() override {
        ArtLibrary::Instance().Clear();
        std::filesystem::remove_all(folder);
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / (name + ".svg")) << text; }

    std::filesystem::path folder;
};

TEST_P(SvgSize, ComesFromTheStartTag) {
    const SizeCase& c = GetParam();
    Write("art", std::string(c.startTag) + "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    ArtLibrary& library = ArtLibrary::Instance();
    TextureStore store(nullptr);
    EXPECT_EQ(library.Exists("art"), c.readable);
    if (c.readable) {
        const SDL_Point size = library.NaturalSize("art");
        EXPECT_EQ(size.x, c.width);
        EXPECT_EQ(size.y, c.height);
    }
    EXPECT_FALSE(store.HasOpaqueRaster("art"));
    EXPECT_EQ(store.SurfaceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvgSize,
    ::testing::Values(
        SizeCase{"ViewBox", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 300 110\">", true, 300, 110},
        SizeCase{"ViewBoxWithCommasAndFractions", "<svg viewBox='0,0, 12.5,40' xmlns='http://www.w3.org/2000/svg'>",
                 true, 13, 40},
        // The viewBox is the drawing's shape; width and height only scale it.
        SizeCase{"ViewBoxBeforeWidthAndHeight", "<svg width=\"32\" height=\"32\" viewBox=\"0 0 100 50\">", true, 100,
                 50},
        SizeCase{"WidthAndHeightInPixels", "<svg width=\"48px\" height=\"20\">", true, 48, 20},
        SizeCase{"AnAttributeThatOnlyEndsInTheName", "<svg data-width=\"5\" width=\"8\" height=\"9\">", true, 8, 9},
        SizeCase{"WidthInPercentWithoutViewBox", "<svg width=\"100%\" height=\"100%\">", false, 0, 0},
        SizeCase{"NoSize", "<svg xmlns=\"http://www.w3.org/2000/svg\">", false, 0, 0},
        SizeCase{"AnEmptyViewBox", "<svg viewBox=\"0 0 0 0\">", false, 0, 0}),
    [](const ::testing::TestParamInfo<SizeCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace moo::test

namespace moo::test {
namespace {

// Art that changes size while drawn never waits for the rasteriser: a new size of an SVG is made
// on the rasteriser's thread, and other art on a frame with room for it; until then the nearest
// kept size stands in. The first size of an art is made at once, and so is every size while a
// screenshot asks for exact sizes.
class PacedSizes : public SvgSize {
protected:
    PacedSizes()
        : target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(target)),
          store(std::make_unique<TextureStore>(renderer)) {}
    ~PacedSizes() override {
        store.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    int WidthOf(SDL_Texture* texture) const {
        int w = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
        return w;
    }

    SDL_Surface* target;
    SDL_Renderer* renderer;
    std::unique_ptr<TextureStore> store;
};

TEST_F(PacedSizes, ANewSvgSizeIsDrawnFromTheNearestKeptOneUntilTheRasteriserHasMadeIt) {
    Write("box", "<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    ASSERT_NE(renderer, nullptr);
    TextureStore& cache = *store;

    SDL_Texture* kept = cache.GetPaced("box", 40, 40);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(cache.SurfaceCount(), 1u) << "the first size is made at once";
    EXPECT_EQ(cache.GetPaced("box", 44, 44), kept) << "drawn from the kept size";
    EXPECT_EQ(cache.GetPaced("box", 44, 44), kept);
    EXPECT_LE(cache.RasterisingCount(), 1u) << "a size is queued once";
    EXPECT_EQ(cache.SurfaceCount(), 1u);

    cache.FinishRasterising();
    EXPECT_EQ(cache.SurfaceCount(), 2u);
    SDL_Texture* exact = cache.GetPaced("box", 44, 44);
    ASSERT_NE(exact, nullptr);
    EXPECT_NE(exact, kept);
    EXPECT_EQ(WidthOf(exact), 44);

    cache.SetExactSizes(true);
    EXPECT_EQ(WidthOf(cache.GetPaced("box", 52, 52)), 52);
    cache.SetExactSizes(false);
    EXPECT_EQ(WidthOf(cache.Get("box", 48, 48)), 48) << "Get always gives the exact size";
    EXPECT_EQ(cache.RasterisingCount(), 0u);
}

// Over the budget the oldest rasterisations go a few a frame, and art warmed for a hidden screen
// (pinned) stays however long it is unused.
TEST_F(PacedSizes, OverTheBudgetTheOldGoAFewAFrameAndWarmedArtStays) {
    TextureStore& cache = *store;
    cache.SetPinning(true);
    ASSERT_NE(cache.Get("#white", 20, 20), nullptr);
    cache.SetPinning(false);
    const std::size_t unpinned = TextureStore::evictionsPerFrame + 4;
    for (std::size_t i = 0; i < unpinned; ++i) cache.Get("#circle", 10 + static_cast<int>(i), 10);
    cache.SetBudgetBytes(1);
    for (int i = 0; i < 2; ++i) cache.EndFrame();  // nothing used in the last two frames goes
    EXPECT_EQ(cache.SurfaceCount(), 1u + unpinned);
    cache.EndFrame();
    EXPECT_EQ(cache.SurfaceCount(), 1u + unpinned - TextureStore::evictionsPerFrame);
    cache.EndFrame();
    EXPECT_EQ(cache.SurfaceCount(), 1u) << "the warmed art";
}

// A panel without art is a built-in white box with rounded corners, drawn tinted.
TEST_F(PacedSizes, ARoundedBoxIsWhiteInsideAndClearPastItsCorners) {
    TextureStore& cache = *store;
    SDL_Surface* box = cache.GetSurface(ArtLibrary::RoundedName(8), 40, 20);
    ASSERT_NE(box, nullptr);
    auto at = [box](int x, int y) { return static_cast<const std::uint32_t*>(box->pixels)[y * (box->pitch / 4) + x]; };
    EXPECT_EQ(at(20, 10), 0xFFFFFFFFu) << "inside";
    EXPECT_EQ(at(20, 0) >> 24, 0xFFu) << "the straight edge is whole";
    EXPECT_EQ(at(0, 0) >> 24, 0u) << "past the corner's arc";
    EXPECT_EQ(at(39, 19) >> 24, 0u);
    const std::uint32_t arc = at(2, 2) >> 24;  // on the arc: partly covered
    EXPECT_GT(arc, 0u);
    EXPECT_LT(arc, 0xFFu);
}

TEST_F(PacedSizes, OtherArtWaitsForAFrameWithRoom) {
    ASSERT_NE(renderer, nullptr);
    TextureStore& cache = *store;
    SDL_Texture* kept = cache.GetPaced("#circle", 40, 40);
    cache.EndFrame();
    // One large first size, never held back, spends the frame's share.
    ASSERT_NE(cache.GetPaced("#white", 300, 300), nullptr);
    EXPECT_EQ(cache.GetPaced("#circle", 44, 44), kept);
    cache.EndFrame();
    EXPECT_EQ(WidthOf(cache.GetPaced("#circle", 44, 44)), 44);
}

}  // namespace
}  // namespace moo::test

namespace moo::test {
namespace {

// A nine-slice box put together once, on the rasteriser's thread: the corners keep their border's
// size, the rest stretches. Only a box asked for at the same size on two frames running is made (a
// pop would make one a frame), and only when its cuts fit.
class SlicedBoxes : public PacedSizes {};

TEST_F(SlicedBoxes, AreMadeOnceSteadyWithTheCornersAtTheirBorderSize) {
    // 10 by 10 art: a red ring 2 wide around a blue middle.
    Write("frame",
          "<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
          "<rect x=\"2\" y=\"2\" width=\"6\" height=\"6\" fill=\"#0000ff\"/></svg>");
    ASSERT_NE(renderer, nullptr);
    TextureStore& cache = *store;
    // Cut 2 texels in from a 10 px raster, drawn as a 4 px border around a 40 by 24 box.
    const TextureStore::Slices slices{10, 10, 2, 2, 4, 4, 4, 4};
    EXPECT_EQ(cache.GetSliced("frame", slices, 40, 24).texture, nullptr) << "asked once: not steady yet";
    cache.EndFrame();
    EXPECT_EQ(cache.GetSliced("frame", slices, 40, 24).texture, nullptr) << "steady: being put together";
    cache.FinishRasterising();
    const TextureStore::Raster box = cache.GetSliced("frame", slices, 40, 24);
    ASSERT_NE(box.texture, nullptr);
    EXPECT_EQ(box.width, 40);
    EXPECT_EQ(box.height, 24);
    EXPECT_TRUE(box.opaque);
    const PixelView* pixels = TexturePixels::Find(box.texture);
    ASSERT_NE(pixels, nullptr);
    auto at = [pixels](int x, int y) { return pixels->pixels[y * pixels->pitch + x] & 0xFFFFFFu; };
    EXPECT_EQ(at(1, 1), 0xFF0000u) << "corner";
    EXPECT_EQ(at(20, 1), 0xFF0000u) << "top edge";
    EXPECT_EQ(at(38, 12), 0xFF0000u) << "right edge";
    EXPECT_EQ(at(20, 12), 0x0000FFu) << "middle";
    EXPECT_EQ(at(6, 6), 0x0000FFu) << "the middle starts where the border does";

    EXPECT_EQ(cache.GetSliced("frame", slices, 40, 24).texture, box.texture) << "kept";
    // A border wider than the box, or cuts past the raster's middle, never make a box.
    cache.SetExactSizes(true);
    EXPECT_EQ(cache.GetSliced("frame", {10, 10, 2, 2, 30, 30, 4, 4}, 40, 24).texture, nullptr);
    EXPECT_EQ(cache.GetSliced("frame", {10, 10, 5, 2, 4, 4, 4, 4}, 40, 24).texture, nullptr);
    EXPECT_NE(cache.GetSliced("frame", slices, 44, 24).texture, nullptr) << "exact sizes: at once";
    cache.SetExactSizes(false);
}

}  // namespace
}  // namespace moo::test

namespace moo::test {
namespace {

// SDL keeps its error per thread: a box that fails on the rasteriser's thread is reported with that
// thread's error, not with whatever the game thread last left.
TEST_F(SlicedBoxes, AFailureOnTheRasterisersThreadIsLoggedWithItsOwnError) {
    Write("frame", "<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    ASSERT_NE(renderer, nullptr);
    TextureStore& cache = *store;
    // Too wide for any surface: SDL refuses it before allocating anything.
    const int wide = 1 << 30;
    const TextureStore::Slices slices{10, 10, 2, 2, 0, 0, 0, 0};
    EXPECT_EQ(cache.GetSliced("frame", slices, wide, 1).texture, nullptr);
    cache.EndFrame();
    EXPECT_EQ(cache.GetSliced("frame", slices, wide, 1).texture, nullptr);
    EXPECT_EQ(cache.RasterisingCount(), 1u) << "steady: queued for the rasteriser's thread";
    const int warnings = Log::WarningCount();
    SDL_SetError("the game thread's own error");
    cache.FinishRasterising();
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    const std::string& logged = Log::LastMessage();
    EXPECT_NE(logged.find("rasterising at"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Out of memory"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("game thread"), std::string::npos) << logged;
}

}  // namespace
}  // namespace moo::test
