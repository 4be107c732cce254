/*
 * Draws small scenes of coloured sprites through the fixture's render system and checks the result
 * by reading pixels back, either at a world position or at a screen pixel. Each test adds its
 * sprites, calls Render and only then samples, since a change to a sprite shows up in the next
 * frame drawn. The later tests count what the texture store holds instead: how many sizes were
 * rasterised, whether copies are reused, and what remains once the budget is passed.
 */
#include "RenderFixture.h"

#include "platform/core/Log.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RasterSizes.h"
#include "platform/render/SpriteRenderer.h"

#include <cstdio>

namespace moo::test {

class SpriteRendererTest : public RenderFixture {
protected:
    // The art name also names the object. The initialiser captures the parameters by reference, so
    // it may only run while this call is still active. The returned pointer lets a test change the
    // sprite between frames.
    SpriteRenderer* AddSprite(const char* art, Vector3 position, Vector2 size = {1.f, 1.f}, int order = 0) {
        SceneObject* o = scene->CreateObject(art);
        o->transform.SetPosition(position);
        return o->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sprite = art;
            s.size = size;
            s.sortingOrder = order;
        });
    }
};

TEST_F(SpriteRendererTest, DrawsArtWhereTheCameraMapsIt) {
    AddSprite("red", {0.f, 0.f});
    AddSprite("blue", {2.f, 3.f});
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), Color::Red()));
    EXPECT_TRUE(Near(PixelAtWorld({2.f, 3.f}), {0.f, 0.f, 1.f}));
    // Between the two squares: red ends at 0.5 on both axes and blue begins at x = 1.5, y = 2.5.
    EXPECT_TRUE(Near(PixelAtWorld({1.f, 1.f}), Color::Black()));
    // The red square covers exactly one unit: 96 pixels, edges at +-48 around the centre.
    EXPECT_TRUE(Near(system->PixelAt(270 - 46, 480), Color::Red()));
    // The left edge lies at 270 - 48 = 222, so the sample at 224 is just inside and this one, at
    // 219, just outside.
    EXPECT_TRUE(Near(system->PixelAt(270 - 51, 480), Color::Black()));
}

TEST_F(SpriteRendererTest, HigherOrderDrawsOnTopAndLayersComeFirst) {
    struct Case {
        const char* bottomLayer;
        int bottomOrder;
        const char* topLayer;
        int topOrder;
    };
    // Order decides within one layer. Across layers it has no say: -5 on Player still covers 5 on
    // Default, and 0 on Default covers 100 on Background.
    const Case cases[] = {
        {"Default", 0, "Default", 1},
        {"Default", 5, "Player", -5},
        {"Background", 100, "Default", 0},
    };
    for (const Case& c : cases) {
        // The top one is made first so that creation order cannot be what decides.
        SpriteRenderer* top = AddSprite("blue", {0.f, 0.f});
        top->SetSortingLayer(c.topLayer);
        top->sortingOrder = c.topOrder;
        SpriteRenderer* bottom = AddSprite("red", {0.f, 0.f});
        bottom->SetSortingLayer(c.bottomLayer);
        bottom->sortingOrder = c.bottomOrder;
        Render();
        EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), {0.f, 0.f, 1.f})) << c.topLayer << " " << c.topOrder;
        // Both go before the next case, which draws at the same spot; a blue square left on the
        // Player layer would cover the third case's result.
        scene->DestroyImmediate(&top->Object());
        scene->DestroyImmediate(&bottom->Object());
    }
}

TEST_F(SpriteRendererTest, AtEqualSortingTheNearerObjectIsOnTop) {
    AddSprite("red", {0.f, 0.f, 0.f});
    // Added second, so drawing in plain creation order would put blue on top and fail the check.
    AddSprite("blue", {0.f, 0.f, 1.f});  // farther from the camera at z = -10
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), Color::Red()));
}

TEST_F(SpriteRendererTest, TintMaterialColourAndLightMultiply) {
    SpriteRenderer* s = AddSprite("white", {0.f, 0.f});
    // Each factor dims a different channel, so leaving one out shows: red 1 * 0.5 * 1 = 0.5, green
    // 0.5 * 1 * 1 = 0.5, blue 1 * 1 * 0 = 0.
    s->color = {1.f, 0.5f, 1.f, 1.f};
    s->GetMaterial()->SetColor("_MainColor", {0.5f, 1.f, 1.f, 1.f});
    SceneObject* lightObject = scene->CreateObject("Light");
    lightObject->AddComponent<DirectionalLight>([](DirectionalLight& l) { l.color = {1.f, 1.f, 0.f, 1.f}; });
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), {0.5f, 0.5f, 0.f}));
}

TEST_F(SpriteRendererTest, FlipAndRotationTurnTheArt) {
    // halves.svg: red on the left, blue on the right.
    SpriteRenderer* s = AddSprite("halves", {0.f, 0.f}, {2.f, 4.f});
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({-0.5f, 0.f}), Color::Red()));
    EXPECT_TRUE(Near(PixelAtWorld({0.5f, 0.f}), {0.f, 0.f, 1.f}));
    s->flipX = true;
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({-0.5f, 0.f}), {0.f, 0.f, 1.f}));
    // The flip is undone first so that the next frame shows the rotation alone.
    s->flipX = false;
    s->Object().transform.SetRotation(Quaternion::Euler(0.f, 0.f, 90.f));  // left side now points down
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, -0.5f}), Color::Red()));
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.5f}), {0.f, 0.f, 1.f}));
    EXPECT_TRUE(Near(PixelAtWorld({-1.5f, 0.5f}), {0.f, 0.f, 1.f}));  // the card is now 4 wide
    // Turned 60 degrees about y, the card is half as wide.
    s->Object().transform.SetRotation(Quaternion::Euler(0.f, 60.f, 0.f));
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({-0.4f, 0.f}), Color::Red()) || Near(PixelAtWorld({-0.4f, 0.f}), {0.f, 0.f, 1.f}));
    // cos 60 is 0.5, so the 2 wide card spans 1 unit with edges at -0.5 and 0.5: 0.4 is still on
    // it and 0.6 is past it.
    EXPECT_TRUE(Near(PixelAtWorld({-0.6f, 0.f}), Color::Black()));
    EXPECT_TRUE(Near(PixelAtWorld({0.6f, 0.f}), Color::Black()));
}

TEST_F(SpriteRendererTest, TurnedCardsAreDrawnFromReusedTurnedCopies) {
    SpriteRenderer* s = AddSprite("red", {0.f, 0.f});
    s->Object().transform.SetRotation(Quaternion::Euler(0.f, 0.f, 45.f));
    Render();
    // A diamond: corners on the axes 0.707 out, the old corners' places empty.
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.65f}), Color::Red()));
    EXPECT_TRUE(Near(PixelAtWorld({0.65f, 0.f}), Color::Red()));
    // Inside the unturned square, whose edges are at 0.5, but 0.45 + 0.45 = 0.9 is beyond the
    // diamond's 0.707.
    EXPECT_TRUE(Near(PixelAtWorld({0.45f, 0.45f}), Color::Black()));
    // Counted after the first frame has made what it needs; five more frames at the same angle
    // must add nothing.
    const std::size_t copies = Textures().Count(TextureStore::EKind::Turned);
    for (int i = 0; i < 5; ++i) Render();
    EXPECT_EQ(Textures().Count(TextureStore::EKind::Turned), copies);
}

TEST_F(SpriteRendererTest, SizeFollowsTheArtAspectWhenOneSideIsOpen) {
    // A zero side is the open one. The art is twice as high as wide, so height 2 gives width 1,
    // and width 3 below gives height 6.
    SpriteRenderer* s = AddSprite("halves", {0.f, 0.f}, {0.f, 2.f});
    EXPECT_FLOAT_EQ(s->WorldSize().x, 1.f);
    s->size = {3.f, 0.f};
    EXPECT_FLOAT_EQ(s->WorldSize().y, 6.f);
    // Takes precedence over the size still set: 2 by 4 units at 16 pixels each means art of 32 by
    // 64 pixels.
    s->pixelsPerUnit = 16.f;
    EXPECT_FLOAT_EQ(s->WorldSize().x, 2.f);
    EXPECT_FLOAT_EQ(s->WorldSize().y, 4.f);
}

TEST_F(SpriteRendererTest, MissingAndBrokenArtDrawAMagentaPlaceholder) {
    for (const char* art : {"no/such/art", "broken"}) {
        const int warningsBefore = Log::WarningCount();
        SpriteRenderer* s = AddSprite(art, {0.f, 0.f}, {2.f, 2.f});
        Render();
        Render();
        EXPECT_EQ(Log::WarningCount(), warningsBefore + 1) << art;  // logged once, not every frame
        int magenta = 0;
        for (float x = -0.9f; x < 0.9f; x += 0.1f)
            if (Near(PixelAtWorld({x, 0.05f}), {1.f, 0.f, 1.f})) ++magenta;
        // Some of the roughly 18 samples across the card may be another colour; more than three
        // must be magenta.
        EXPECT_GT(magenta, 3) << art;
        EXPECT_FALSE(ArtLibrary::Instance().Exists(art));
        scene->DestroyImmediate(&s->Object());
    }
}

TEST_F(SpriteRendererTest, ScreenshotWritesThePng) {
    AddSprite("red", {0.f, 0.f});
    const std::string path = (std::filesystem::temp_directory_path() / "moo_render_shot.png").string();
    EXPECT_FALSE(system->SaveScreenshot(path));  // nothing drawn yet
    Render();
    ASSERT_TRUE(system->SaveScreenshot(path));
    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, width);
    EXPECT_EQ(image->h, height);
    // The loaded image may have another pixel layout, so it is converted before a pixel is
    // compared as one ARGB number.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes, so the row is found through a byte pointer before its pixels are read
    // as 32-bit values.
    const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + 480 * argb->pitch;
    const std::uint32_t centre = reinterpret_cast<const std::uint32_t*>(row)[270];
    EXPECT_EQ(centre, 0xFFFF0000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(image);
    std::remove(path.c_str());
}

TEST_F(SpriteRendererTest, RasterisationsAreBucketedAndReused) {
    SpriteRenderer* s = AddSprite("red", {0.f, 0.f}, {3.f, 3.f});
    for (int i = 0; i < 40; ++i) {
        s->Object().transform.SetLocalScale(Vector3::One() * (1.f + 0.005f * static_cast<float>(i)));
        Render();
    }
    // 288 to 344 pixels in 40 steps: software rasterises in 8-pixel steps at this size.
    EXPECT_LE(Textures().SurfaceCount(), 8u);
    for (int px : {1, 16, 17, 33, 96, 100, 129, 500, 3000}) {
        const int coarse = RasterSizes::BucketSize(px);
        EXPECT_GE(coarse, px);
        // A bucket is never smaller than the size asked for, and its excess is bounded: 100 may
        // become at most 126 here and at most 104 in the fine steps.
        EXPECT_LE(coarse, px + px / 4 + 1);
        const int fine = RasterSizes::FineBucketSize(px);
        EXPECT_GE(fine, px);
        EXPECT_LE(fine, px + px / 32 + 1);
    }
}

TEST_F(SpriteRendererTest, OldRasterisationsGoWhenTheBudgetIsPassed) {
    TextureStore& cache = Textures();
    // Less than two of even the smallest rasterisation: 2 units are 192 pixels, and 192 * 192 * 4
    // bytes is 144 KiB.
    cache.SetBudgetBytes(200u * 1024u);
    SpriteRenderer* s = AddSprite("red", {0.f, 0.f}, {2.f, 2.f});
    for (int i = 0; i < 12; ++i) {
        s->Object().transform.SetLocalScale(Vector3::One() * (1.f + 0.1f * static_cast<float>(i)));
        Render();
    }
    EXPECT_LT(cache.SurfaceCount(), 12u);
    cache.FinishRasterising();  // the sizes still being made are kept, then left unused
    for (int i = 0; i < 4; ++i) Render();
    // Only the art in use is left: one rasterisation and its texture.
    EXPECT_EQ(cache.SurfaceCount(), 1u);
    // The survivor exceeds the budget by itself, as 408 * 408 * 4 bytes is about 650 KiB, yet it
    // stays because each frame uses it.
    EXPECT_LE(cache.KeptBytes(), 2u * 4u * 420u * 420u);  // 403 px drawn, rasterised at 408
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), Color::Red()));
}

// A scene load draws the scene once unshown and uncut, so art that enters the view later is
// rasterised before the first frame, not in the frame it appears in.
TEST_F(SpriteRendererTest, PreparingRasterisesArtTheCameraDoesNotSeeYet) {
    // The centre is at pixel row 480 and a unit is 96 pixels, so the view ends 5 units up.
    AddSprite("blue", {0.f, 20.f});  // far above the view
    TextureStore& cache = Textures();
    Render();
    EXPECT_EQ(cache.SurfaceCount(), 0u) << "culled from a shown frame";
    system->Prepare(*scene);
    EXPECT_EQ(cache.SurfaceCount(), 1u);
    Render();
    EXPECT_EQ(cache.SurfaceCount(), 1u) << "kept for the frame it enters the view in";
}

}  // namespace moo::test
