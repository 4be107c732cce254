// An SVG's own size comes from its start tag (the viewBox, else a width and a height in pixels),
// read from the text: learning it rasterises nothing.

#include "platform/render/TextureCache.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
        TextureCache::Instance().SetArtFolder(folder);
    }
    ~SvgSize() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / (name + ".svg")) << text; }

    std::filesystem::path folder;
};

TEST_P(SvgSize, ComesFromTheStartTag) {
    const SizeCase& c = GetParam();
    Write("art", std::string(c.startTag) + "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    TextureCache& cache = TextureCache::Instance();
    EXPECT_EQ(cache.Exists("art"), c.readable);
    if (c.readable) {
        const SDL_Point size = cache.NaturalSize("art");
        EXPECT_EQ(size.x, c.width);
        EXPECT_EQ(size.y, c.height);
    }
    EXPECT_EQ(cache.SurfaceCount(), 0u);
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
    PacedSizes() : target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
                   renderer(SDL_CreateSoftwareRenderer(target)) {}
    ~PacedSizes() override {
        TextureCache::Instance().ForgetRenderer(renderer);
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
};

TEST_F(PacedSizes, ANewSvgSizeIsDrawnFromTheNearestKeptOneUntilTheRasteriserHasMadeIt) {
    Write("box", "<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    ASSERT_NE(renderer, nullptr);
    TextureCache& cache = TextureCache::Instance();

    SDL_Texture* kept = cache.GetPaced(renderer, "box", 40, 40);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(cache.SurfaceCount(), 1u) << "the first size is made at once";
    EXPECT_EQ(cache.GetPaced(renderer, "box", 44, 44), kept) << "drawn from the kept size";
    EXPECT_EQ(cache.GetPaced(renderer, "box", 44, 44), kept);
    EXPECT_LE(cache.RasterisingCount(), 1u) << "a size is queued once";
    EXPECT_EQ(cache.SurfaceCount(), 1u);

    cache.FinishRasterising();
    EXPECT_EQ(cache.SurfaceCount(), 2u);
    SDL_Texture* exact = cache.GetPaced(renderer, "box", 44, 44);
    ASSERT_NE(exact, nullptr);
    EXPECT_NE(exact, kept);
    EXPECT_EQ(WidthOf(exact), 44);

    cache.SetExactSizes(true);
    EXPECT_EQ(WidthOf(cache.GetPaced(renderer, "box", 52, 52)), 52);
    cache.SetExactSizes(false);
    EXPECT_EQ(WidthOf(cache.Get(renderer, "box", 48, 48)), 48) << "Get always gives the exact size";
    EXPECT_EQ(cache.RasterisingCount(), 0u);
}

TEST_F(PacedSizes, OtherArtWaitsForAFrameWithRoom) {
    ASSERT_NE(renderer, nullptr);
    TextureCache& cache = TextureCache::Instance();
    SDL_Texture* kept = cache.GetPaced(renderer, "#circle", 40, 40);
    cache.EndFrame();
    // One large first size, never held back, spends the frame's share.
    ASSERT_NE(cache.GetPaced(renderer, "#white", 300, 300), nullptr);
    EXPECT_EQ(cache.GetPaced(renderer, "#circle", 44, 44), kept);
    cache.EndFrame();
    EXPECT_EQ(WidthOf(cache.GetPaced(renderer, "#circle", 44, 44)), 44);
}

}  // namespace
}  // namespace moo::test
