// Images and canvas groups on screen: alpha down the tree, fills, rounded boxes, world labels.

#include "UIFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/WorldText.h"

#include <cmath>

namespace moo::test {
namespace {

class GraphicsTest : public UIFixture {
protected:
    // The side is in canvas units. No colour or sprite is set, and the tests count on such an
    // image drawing at full red, so the red channel tells how much of it shows.
    UIImage* Square(Vector2 position, float side = 400.f, SceneObject* parent = nullptr) {
        RectTransform* box = Box("Square", parent, {0.5f, 0.5f}, position, {side, side});
        return box->Object().AddComponent<UIImage>();
    }
    /// The screen pixel at a point given in fractions of an image's drawn box (x right, y down).
    Color At(const UIImage& image, float fx, float fy) {
        // Fractions are scaled to the box and cut down to a whole pixel: in a box 200 pixels wide,
        // 0.25 is 50 pixels from its left edge. A fraction of 1 would fall just past the box. The
        // tests call Frame before reading, so that the pixels match the current state.
        const UIRect r = image.GetComponent<RectTransform>()->ScreenRect();
        return Pixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
    }
    /// A camera on black, ten units tall.
    Camera* MainCamera() {
        SceneObject* cameraObject = scene->CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform.SetPosition({0.f, 0.f, -10.f});
        return cameraObject->AddComponent<Camera>([](Camera& c) {
            // Half the view's height: with the camera at y 0 it shows world heights from -5 to 5.
            // The black background lets the label tests count whatever is lit as text.
            c.orthographicSize = 5.f;
            c.backgroundColor = Color::Black();
        });
    }
};

TEST_F(GraphicsTest, CanvasGroupAlphaMultipliesDownTheTree) {
    SceneObject* outer = scene->CreateObject("Outer", canvasObject);
    // Both group objects stretch over their parent, so the square inside them stays centred on the
    // canvas.
    outer->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    outer->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
    SceneObject* inner = scene->CreateObject("Inner", outer);
    inner->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    auto* innerGroup = inner->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
    UIImage* white = Square({}, 400.f, inner);
    Frame();
    // 0.5 of the outer group times 0.5 of the inner one leaves a quarter of full red.
    EXPECT_NEAR(At(*white, 0.5f, 0.5f).r, 0.25f, 0.02f);
    // Changed directly on the component after a frame was drawn; the next frame has to pick it up,
    // and 0.5 times 0 hides the square.
    innerGroup->alpha = 0.f;
    Frame();
    EXPECT_NEAR(At(*white, 0.5f, 0.5f).r, 0.f, 0.01f);
}

// One fill setting with its probe points. The points lie well away from the fill's edge, so a
// blended edge pixel cannot decide a case.
struct FillCase {
    const char* what;
    UIImage::EFillMethod method;
    float amount;
    bool clockwise;
    bool fromEnd;
    // Points (fractions of the box, y down) that must be filled and that must stay empty.
    std::vector<std::pair<float, float>> filled;
    std::vector<std::pair<float, float>> empty;
};

TEST_F(GraphicsTest, FilledImagesDrawTheirShareOnly) {
    // A radial amount of 0.25 sweeps 90 degrees from the top, so clockwise it covers the upper
    // right quarter with the point (0.75, 0.25), and counter-clockwise the upper left. The
    // vertical 0.33 fills from y 1 up to 0.67: 0.85 is inside, 0.5 is not.
    const FillCase cases[] = {
        {"radial quarter, clockwise from the top",
         UIImage::EFillMethod::Radial360,
         0.25f,
         true,
         false,
         {{0.75f, 0.25f}},
         {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}},
        {"radial quarter, counter-clockwise",
         UIImage::EFillMethod::Radial360,
         0.25f,
         false,
         false,
         {{0.25f, 0.25f}},
         {{0.75f, 0.25f}, {0.75f, 0.75f}}},
        {"radial three quarters",
         UIImage::EFillMethod::Radial360,
         0.75f,
         true,
         false,
         {{0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}},
         {{0.25f, 0.25f}}},
        {"horizontal half from the left",
         UIImage::EFillMethod::Horizontal,
         0.5f,
         true,
         false,
         {{0.25f, 0.5f}},
         {{0.75f, 0.5f}}},
        {"horizontal half from the right",
         UIImage::EFillMethod::Horizontal,
         0.5f,
         true,
         true,
         {{0.75f, 0.5f}},
         {{0.25f, 0.5f}}},
        {"vertical third from the bottom",
         UIImage::EFillMethod::Vertical,
         0.33f,
         true,
         false,
         {{0.5f, 0.85f}},
         {{0.5f, 0.5f}, {0.5f, 0.15f}}},
        {"nothing", UIImage::EFillMethod::Radial360, 0.f, true, false, {}, {{0.5f, 0.5f}, {0.75f, 0.25f}}},
    };
    // One image serves every case. The loop sets all four fill fields each time, so nothing
    // carries over from the case before.
    UIImage* image = Square({});
    image->type = UIImage::EType::Filled;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        image->fillMethod = c.method;
        image->fillAmount = c.amount;
        image->fillClockwise = c.clockwise;
        image->fillFromEnd = c.fromEnd;
        Frame();
        for (auto [x, y] : c.filled) EXPECT_GT(At(*image, x, y).r, 0.9f) << x << ", " << y;
        for (auto [x, y] : c.empty) EXPECT_LT(At(*image, x, y).r, 0.1f) << x << ", " << y;
    }
}

TEST_F(GraphicsTest, RoundedBoxesAndArtDraw) {
    // The three boxes share one frame and must not overlap: this one spans x -450 to -50, the coin
    // 50 to 450, and the sliced box lies wholly below both.
    UIImage* panel = Square({-250.f, 300.f});
    // On a box of 400 the probe at 0.01 is 4 units from both sides, about 107 from the corner
    // circle's centre at (80, 80), and so outside the radius of 80.
    panel->cornerRadius = 80.f;
    UIImage* coin = Square({250.f, 300.f});
    coin->sprite = "ui/coin";
    coin->preserveAspect = true;
    UIImage* sliced = Square({0.f, -400.f});
    sliced->sprite = "ui/panel";
    sliced->type = UIImage::EType::Sliced;
    sliced->sliceBorder = 60.f;
    // Replaces the square size with a wide one, so the border and the middle have to stretch
    // differently.
    sliced->GetComponent<RectTransform>()->sizeDelta = {900.f, 300.f};
    Frame();
    EXPECT_GT(At(*panel, 0.5f, 0.5f).r, 0.95f);
    EXPECT_LT(At(*panel, 0.01f, 0.01f).r, 0.05f) << "the corner is cut round";
    EXPECT_GT(At(*panel, 0.5f, 0.01f).r, 0.95f) << "the straight edge is not";
    // High red, medium green and low blue make gold. A plain white box, drawn without the art,
    // would fail on blue.
    const Color face = At(*coin, 0.28f, 0.55f);
    EXPECT_GT(face.r, 0.9f);
    EXPECT_GT(face.g, 0.6f);
    EXPECT_LT(face.b, 0.4f);
    // The panel art's light face fills the middle of the nine-slice box, its dark rim the edge.
    EXPECT_GT(At(*sliced, 0.5f, 0.5f).r, 0.9f);
    // 0.005 of 300 units is 1.5 units below the top edge, well inside the 60-unit border.
    const Color rim = At(*sliced, 0.5f, 0.005f);
    EXPECT_LT(rim.r, 0.5f);
}

TEST_F(GraphicsTest, UprightArtAtItsOwnSizeShowsItsRasterUnscaled) {
    // 150 canvas units are 75 pixels: the coin is rasterised at 75 and drawn on whole pixels.
    UIImage* coin = Square({}, 150.f);
    coin->sprite = "ui/coin";
    Frame();
    // Asks the store for the raster at the size the coin should be drawn at, to compare it with
    // the screen pixel by pixel.
    SDL_Surface* raster = render->Textures().GetSurface("ui/coin", 75, 75);
    // Stops the test here, since the loop below reads through this pointer.
    ASSERT_NE(raster, nullptr);
    const UIRect box = coin->GetComponent<RectTransform>()->ScreenRect();
    // 37.5 is half of 75. Rounding gives the whole pixel on which the raster's left column should
    // land.
    const int left = static_cast<int>(std::round(box.Center().x - 37.5f));
    const int top = static_cast<int>(std::round(box.Center().y - 37.5f));
    int opaque = 0;
    int differing = 0;
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 75; ++x) {
            // Rows are found by the pitch, which counts bytes and may be more than 75 pixels'
            // worth, hence the step through a byte pointer.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(raster->pixels) +
                                                                     y * raster->pitch);
            const std::uint32_t p = row[x];
            // The top byte is alpha. Pixels that are not fully opaque are mixed with what lies
            // behind them and cannot match the raster.
            if ((p >> 24) != 0xFF) continue;
            ++opaque;
            const Color art = Color::FromBytes(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                               static_cast<std::uint8_t>(p));
            const Color shown = Pixel(left + x, top + y);
            // 0.004 is just over 1/255, so a channel may be off by one step of its 8 bits but not
            // by two.
            if (std::abs(shown.r - art.r) > 0.004f || std::abs(shown.g - art.g) > 0.004f ||
                std::abs(shown.b - art.b) > 0.004f)
                ++differing;
        }
    // Keeps the next check from passing on an empty raster: a full disc 75 pixels wide has about
    // 4400 of the 5625 pixels.
    EXPECT_GT(opaque, 2000);
    EXPECT_EQ(differing, 0) << "every opaque pixel of the raster shows as it is";
}

TEST_F(GraphicsTest, WorldLabelsDrawAtTheirWorldPosition) {
    Camera* camera = MainCamera();
    SceneObject* orb = scene->CreateObject("Orb");
    orb->transform.SetPosition({1.5f, 2.f, 0.f});
    auto* label = orb->AddComponent<WorldText>([](WorldText& t) {
        t.text = "128";
        t.fontSize = 0.6f;
    });
    Frame();
    const Vector3 s = camera->WorldToScreenPoint(orb->transform.Position());
    // A box of 120 by 80 pixels centred on the orb's screen position.
    const UIRect around{s.x - 60.f, s.y - 40.f, 120.f, 80.f};
    // Counts the black background and the label's dark outline alike as unlit.
    const auto outlineDark = [](Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; };
    EXPECT_GT(CountPixels(around, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }), 40);
    const int lit = CountPixels({0.f, 0.f, static_cast<float>(width), static_cast<float>(height)},
                                [&](Color c) { return !outlineDark(c); });
    // The box is part of the screen, so equal counts mean that no lit pixel lies outside it.
    EXPECT_EQ(lit, CountPixels(around, [&](Color c) { return !outlineDark(c); })) << "drawn around its position only";
    EXPECT_TRUE(label->Bounds().Contains({1.5f, 2.f}));
    Frames(3);
    // Four frames have been drawn by now, and an unchanged label has to reuse its first raster.
    EXPECT_EQ(label->RenderCount(), 1);
}

TEST_F(GraphicsTest, AWorldLabelPoppingInIsRasterisedOnceAndDrawnAtEachSize) {
    MainCamera();
    SceneObject* orb = scene->CreateObject("Orb");
    auto* label = orb->AddComponent<WorldText>([](WorldText& t) {
        t.text = "?";
        t.fontSize = 0.6f;
    });
    const auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    const UIRect all{0.f, 0.f, static_cast<float>(width), static_cast<float>(height)};
    int halfRows = 0;
    for (int step = 1; step <= 20; ++step) {
        // Runs from 0.05 to 1 in steps of 0.05, so no two frames of the loop draw the label at the
        // same scale.
        const float s = static_cast<float>(step) / 20.f;
        orb->transform.SetLocalScale({s, s, 1.f});
        Frame();
        // Step 10 is scale 0.5; the rows are kept until the full height is known.
        if (step == 10) halfRows = CountRows(all, white);
    }
    EXPECT_EQ(label->RenderCount(), 1) << "one raster at its own size, drawn smaller while it grows";
    Frame();
    const int fullRows = CountRows(all, white);
    // With no rows at all the comparisons below would hold as 0 against 0, so the label must
    // really be visible.
    EXPECT_GT(fullRows, 20);
    // The tolerance is 15 percent of the full height: for 40 rows, between 14 and 26.
    EXPECT_NEAR(static_cast<float>(halfRows), fullRows * 0.5f, fullRows * 0.15f) << "drawn at half size halfway";
    // A size that holds is rasterised exactly.
    orb->transform.SetLocalScale({0.5f, 0.5f, 1.f});
    // Two frames, so that the second finds the scale it was drawn at before.
    Frames(2);
    // One raster from growing and one for the held half size; the extra frame at full size added
    // none.
    EXPECT_EQ(label->RenderCount(), 2);
    EXPECT_NEAR(static_cast<float>(CountRows(all, white)), fullRows * 0.5f, fullRows * 0.15f);
}

}  // namespace
}  // namespace moo::test
