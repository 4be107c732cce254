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

// Art that changes size while drawn is rasterised at a paced rate: once a frame has done its
// share, a new size is drawn from the nearest kept one until a later frame has room for it.
class PacedSizes : public SvgSize {};

TEST_F(PacedSizes, ANewSizeWaitsForAFrameWithRoomAndTheFirstSizeNeverWaits) {
    Write("box", "<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    Write("big", "<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    TextureCache& cache = TextureCache::Instance();

    SDL_Texture* kept = cache.GetPaced(renderer, "box", 40, 40);
    cache.EndFrame();
    // A frame that has rasterised its share already (one large first size, never held back).
    ASSERT_NE(cache.GetPaced(renderer, "big", 300, 300), nullptr);
    EXPECT_EQ(cache.SurfaceCount(), 2u);
    int w = 0;
    int h = 0;
    SDL_Texture* stand = cache.GetPaced(renderer, "box", 44, 44);
    EXPECT_EQ(stand, kept) << "drawn from the kept size";
    EXPECT_EQ(cache.SurfaceCount(), 2u);
    cache.EndFrame();
    SDL_Texture* exact = cache.GetPaced(renderer, "box", 44, 44);
    ASSERT_NE(exact, nullptr);
    EXPECT_NE(exact, kept);
    SDL_QueryTexture(exact, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 44);
    EXPECT_EQ(h, 44);
    // Get itself always gives the exact size.
    EXPECT_EQ(cache.SurfaceCount(), 3u);
    cache.GetPaced(renderer, "big", 290, 290);
    SDL_Texture* exactAlways = cache.Get(renderer, "box", 48, 48);
    SDL_QueryTexture(exactAlways, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 48);

    cache.ForgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace moo::test
