// Nine-slice images whose border is too large for the art or for the box: the nine pieces must
// still tile the art and the box, so the art's middle shows in the middle and nothing else does.

#include "UIFixture.h"

#include "platform/render/ArtLibrary.h"

#include <filesystem>

namespace moo::test {
namespace {

class SlicedImageTest : public UIFixture {
protected:
    SlicedImageTest() : artFolder(ArtLibrary::Instance().ArtFolder()) {
        ArtLibrary::Instance().SetArtFolder(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "art");
    }
    ~SlicedImageTest() override { ArtLibrary::Instance().SetArtFolder(artFolder); }

    std::filesystem::path artFolder;
};

struct SliceCase {
    const char* what;
    float border;
    float scale;
    Vector2 box;
    /// Whether the box has room for a middle piece beside the (clamped) borders.
    bool hasMiddle;
};

// bands: 160x80 red with a blue middle (40..120, 20..60); every pixel of the box is some mix of
// the two. A white stripe (the tint, no art) or a black gap (nothing drawn) breaks the tiling.
TEST_F(SlicedImageTest, ABorderTooLargeStillTilesTheArtAndTheBox) {
    const SliceCase cases[] = {
        {"border within the art", 20.f, 1.f, {800.f, 400.f}, true},
        {"border past half the art's height", 50.f, 1.f, {800.f, 400.f}, true},
        {"border past both halves of the art", 100.f, 1.f, {800.f, 400.f}, true},
        {"scaled border past both halves", 100.f, 1.3f, {900.f, 500.f}, true},
        {"box smaller than its borders", 100.f, 1.f, {120.f, 60.f}, false},
        // Half-pixel box edges and cuts: the pieces still meet without a seam.
        {"cuts between pixels", 21.f, 1.13f, {803.f, 405.f}, true},
    };
    RectTransform* box = Box("Sliced", nullptr, {0.5f, 0.5f}, {}, {800.f, 400.f});
    UIImage* image = box->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "bands";
        i.type = UIImage::EType::Sliced;
    });
    const auto isArt = [](Color c) { return c.g < 0.15f && c.r + c.b > 0.85f; };
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.what);
        image->sliceBorder = c.border;
        image->sliceScale = c.scale;
        box->sizeDelta = c.box;
        Frame();
        const UIRect r = box->ScreenRect();
        const UIRect inside{r.x + 1.f, r.y + 1.f, r.width - 2.f, r.height - 2.f};
        int bad = 0;
        ForPixels(inside, [&](int x, int y, Color p) {
            if (!isArt(p) && ++bad <= 3)
                ADD_FAILURE() << "pixel " << x << ", " << y << " reads " << p.r << " " << p.g << " " << p.b;
        });
        EXPECT_EQ(bad, 0);
        const Color corner = Pixel(static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 2);
        EXPECT_GT(corner.r, 0.9f) << "the corner keeps the art's red rim";
        if (c.hasMiddle) {
            const Vector2 centre = r.Center();
            const Color middle = Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
            EXPECT_GT(middle.b, 0.9f) << "the art's blue middle stretches over the box's middle";
            EXPECT_LT(middle.r, 0.1f);
        }
    }
}

}  // namespace
}  // namespace moo::test
