// The render context decides by back end how a widget's box is drawn: in software a plain box at
// its own size is white art of that size on whole pixels and a nine-slice box is one piece of art;
// turned or scaled boxes, and every box on a GPU, are drawn in parts.

#include "RenderFixture.h"

#include "platform/render/RenderContext.h"

namespace moo::test {
namespace {

struct BoxCase {
    const char* name;
    bool software;
    bool upright;
    SDL_FRect box;
    Vector2 layout;
    bool art;
    SDL_FRect drawn;  // where the art goes, when there is art
};

class BackEndBoxes : public RenderFixture, public ::testing::WithParamInterface<BoxCase> {
protected:
    RenderContext Context(bool software) {
        RenderContext context;
        context.sdl = system->SdlRenderer();
        context.textures = &Textures();
        context.software = software;
        return context;
    }
};

TEST_P(BackEndBoxes, APlainBoxIsArtOnlyWhereTheBackEndBlitsIt) {
    const BoxCase& c = GetParam();
    RenderContext context = Context(c.software);
    SDL_FRect box = c.box;
    SDL_Texture* art = context.PlainBoxArt(box, c.layout.x, c.layout.y, 8.f, c.upright);
    ASSERT_EQ(art != nullptr, c.art);
    if (!c.art) return;
    EXPECT_FLOAT_EQ(box.x, c.drawn.x);
    EXPECT_FLOAT_EQ(box.y, c.drawn.y);
    EXPECT_FLOAT_EQ(box.w, c.drawn.w);
    EXPECT_FLOAT_EQ(box.h, c.drawn.h);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(art, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, static_cast<int>(c.drawn.w));
    EXPECT_EQ(h, static_cast<int>(c.drawn.h));
}

TEST_P(BackEndBoxes, ANineSliceBoxIsOnePieceOnlyWhereTheBackEndBlitsIt) {
    const BoxCase& c = GetParam();
    RenderContext context = Context(c.software);
    Textures().SetExactSizes(true);
    const TextureStore::Raster box = context.SlicedArt("blue", {24, 24, 4, 4, 6, 6, 6, 6}, static_cast<int>(c.box.w),
                                                       static_cast<int>(c.box.h), c.upright);
    Textures().SetExactSizes(false);
    // A nine-slice box may be drawn at any size: only the back end and the turn decide.
    EXPECT_EQ(box.texture != nullptr, c.software && c.upright);
    if (box.texture != nullptr) {
        EXPECT_EQ(box.width, static_cast<int>(c.box.w));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackEndBoxes,
    ::testing::Values(BoxCase{"SoftwareAtItsOwnSize",
                              true,
                              true,
                              {10.4f, 20.6f, 100.f, 50.f},
                              {100.f, 50.f},
                              true,
                              {10.f, 21.f, 100.f, 50.f}},
                      BoxCase{"SoftwareWithinAPixelOfItsSize",
                              true,
                              true,
                              {0.f, 0.f, 100.6f, 50.f},
                              {100.f, 50.f},
                              true,
                              {0.f, 0.f, 101.f, 50.f}},
                      BoxCase{"SoftwareTurned", true, false, {10.f, 20.f, 100.f, 50.f}, {100.f, 50.f}, false, {}},
                      BoxCase{"SoftwareScaledInAPop", true, true, {10.f, 20.f, 120.f, 60.f}, {100.f, 50.f}, false, {}},
                      BoxCase{"Gpu", false, true, {10.f, 20.f, 100.f, 50.f}, {100.f, 50.f}, false, {}}),
    [](const ::testing::TestParamInfo<BoxCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace moo::test
