// What the software back end keeps of art and how it draws it: sizes snapped to the bucket that was
// rasterised, tinted copies for steady tints, pixels released once a texture holds them, and
// opaque layers that cover the output drawn without blending and without a clear under them.

#include "RenderFixture.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/render/TintedCopies.h"

namespace moo::test {

class RasterCacheTest : public RenderFixture {
protected:
    SpriteRenderer* AddSprite(const char* art, Vector2 size, int order = 0) {
        return scene->CreateObject(art)->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sprite = art;
            s.size = size;
            s.sortingOrder = order;
        });
    }
    /// Red pixels along the output's middle row.
    int RedWidth() {
        int n = 0;
        for (int x = 0; x < width; ++x)
            if (Near(system->PixelAt(x, height / 2), Color::Red())) ++n;
        return n;
    }
};

TEST_F(RasterCacheTest, SizesWithinABucketAreDrawnFromItsOneRasterAtItsOwnSize) {
    // 3.2 units are 307 px; the fine buckets step 8 px from 256 to 512, so 304 to 312 share 312.
    SpriteRenderer* s = AddSprite("red", {3.2f, 3.2f});
    for (float scale : {0.992f, 1.f, 1.01f, 1.012f}) {
        s->Object().transform.SetLocalScale({scale, scale, 1.f});
        Render();
        EXPECT_EQ(RedWidth(), 312) << "at scale " << scale;
    }
    EXPECT_EQ(Textures().SurfaceCount(), 1u);
    // The next bucket is a raster of its own, made on the rasteriser's thread while the kept one stands in.
    s->Object().transform.SetLocalScale({1.03f, 1.03f, 1.f});
    Render();
    Textures().FinishRasterising();
    Render();
    EXPECT_EQ(RedWidth(), 320);
    EXPECT_EQ(Textures().SurfaceCount(), 2u);
}

TEST_F(RasterCacheTest, PixelsGoOnceTheTextureHoldsThemAndComeBackWhenAsked) {
    TextureStore& cache = Textures();
    ASSERT_NE(cache.Get("red", 40, 20), nullptr);
    EXPECT_EQ(cache.SurfaceCount(), 1u);
    EXPECT_EQ(cache.PixelCount(), 0u);
    EXPECT_EQ(cache.KeptBytes(), 40u * 20u * 4u) << "one copy: the texture";

    // Another renderer's store gets the art too: it is rasterised again for it.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* other = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(other, nullptr);
    {
        TextureStore theirStore(other);
        SDL_Texture* theirs = theirStore.Get("red", 40, 20);
        ASSERT_NE(theirs, nullptr);
        SDL_RenderCopy(other, theirs, nullptr, nullptr);
        SDL_RenderFlush(other);
        EXPECT_EQ(static_cast<const std::uint32_t*>(target->pixels)[32 * 64 + 32], 0xFFFF0000u);
        EXPECT_EQ(theirStore.PixelCount(), 0u);
    }
    SDL_DestroyRenderer(other);
    SDL_FreeSurface(target);

    // Effects read pixels: asking brings them back and keeps them.
    SDL_Surface* pixels = cache.GetSurface("red", 40, 20);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(static_cast<const std::uint32_t*>(pixels->pixels)[10 * (pixels->pitch / 4) + 20], 0xFFFF0000u);
    cache.Get("red", 40, 20);
    cache.EndFrame();
    EXPECT_EQ(cache.PixelCount(), 1u);
    EXPECT_EQ(cache.SurfaceCount(), 1u);
}

TEST_F(RasterCacheTest, ASquashIsTheKeptRasterOfItsShapeStretchedAsAFreshOneIs) {
    TextureStore& cache = Textures();
    auto pixelsAt = [&cache](int w, int h) {
        const SDL_Surface* s = cache.GetSurface("disc", w, h);
        std::vector<std::uint32_t> out;
        for (int y = 0; s != nullptr && y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                out.push_back(static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]);
        return out;
    };
    const std::vector<std::uint32_t> fresh = pixelsAt(90, 60);
    ASSERT_EQ(fresh.size(), 90u * 60u);
    // Kept as pixels, or only as the texture the software renderer reads: the same picture.
    for (bool asTexture : {false, true}) {
        cache.Clear();
        if (asTexture)
            ASSERT_NE(cache.Get("disc", 60, 60), nullptr);
        else
            ASSERT_FALSE(pixelsAt(60, 60).empty());
        EXPECT_EQ(pixelsAt(90, 60), fresh) << (asTexture ? "from the texture" : "from the pixels");
    }
}

TEST_F(RasterCacheTest, ASteadyTintIsDrawnFromACopyThatGoesWhenUnused) {
    TextureStore& cache = Textures();
    const SDL_Color tint{255, 128, 0, 200};
    auto ask = [&](SDL_Color wanted) {
        SDL_Color c = wanted;
        const TextureStore::Raster raster = cache.GetTinted("white", 30, 30, c);
        return std::make_pair(raster.texture, c);
    };
    const auto [plain, first] = ask(tint);
    EXPECT_EQ(TintedCopies::Key(first), TintedCopies::Key(tint)) << "seen once: SDL modulates";
    EXPECT_EQ(ask(tint).first, plain) << "twice in one frame is not steady yet";
    cache.EndFrame();
    const auto [copy, drawn] = ask(tint);
    EXPECT_NE(copy, plain);
    EXPECT_EQ(TintedCopies::Key(drawn), 0xFFFFFFFFu) << "the copy holds the tint";
    EXPECT_EQ(cache.Count(TextureStore::EKind::Tinted), 1u);
    cache.EndFrame();
    EXPECT_EQ(ask(tint).first, copy) << "kept";

    // A fade changes its colour every frame: it never gets copies.
    for (Uint8 a = 100; a < 130; ++a) {
        cache.EndFrame();
        EXPECT_EQ(ask(SDL_Color{255, 255, 255, a}).first, plain);
    }
    EXPECT_EQ(cache.Count(TextureStore::EKind::Tinted), 1u);

    for (long i = 0; i <= TintedCopies::keepFrames + 30; ++i) cache.EndFrame();
    EXPECT_EQ(cache.Count(TextureStore::EKind::Tinted), 0u) << "unused too long";
    EXPECT_EQ(cache.KeptBytes(), 30u * 30u * 4u) << "back to the texture alone";
}

TEST_F(RasterCacheTest, ATintedCopyShowsWhatModulationShowed) {
    SpriteRenderer* s = AddSprite("white", {2.f, 2.f});
    s->color = {1.f, 0.5f, 0.25f, 0.6f};
    camera->backgroundColor = {0.f, 0.f, 1.f, 1.f};
    Render();
    const Color modulated = system->PixelAt(width / 2, height / 2);
    EXPECT_EQ(Textures().Count(TextureStore::EKind::Tinted), 0u);
    Render();
    EXPECT_EQ(Textures().Count(TextureStore::EKind::Tinted), 1u);
    EXPECT_TRUE(Near(system->PixelAt(width / 2, height / 2), modulated, 0.01f));
    EXPECT_TRUE(Near(modulated, {0.6f, 0.3f, 0.55f}));
}

TEST_F(RasterCacheTest, AnOpaqueLayerOverTheOutputHidesWhatIsUnderIt) {
    camera->backgroundColor = {1.f, 1.f, 0.f, 1.f};
    AddSprite("blue", {3.f, 3.f}, -1);  // under the sky
    SpriteRenderer* sky = AddSprite("red", {5.625f, 10.f}, 0);
    AddSprite("disc", {2.f, 2.f}, 1);  // over it, with a transparent rim
    Render();
    EXPECT_EQ(system->DrawnCount(), 3) << "the sky is not rasterised before its first frame";
    Render();
    EXPECT_EQ(system->DrawnCount(), 2) << "the sky and what is over it";
    EXPECT_TRUE(Near(system->PixelAt(width / 2, height / 2), {0.f, 1.f, 0.f}));  // the disc
    EXPECT_TRUE(Near(system->PixelAt(width / 2 - 95, height / 2 - 95), Color::Red())) << "the disc's rim";
    EXPECT_TRUE(Near(system->PixelAt(5, 5), Color::Red()));

    // Drawn in alpha it blends: what is under it shows again, and so does the clear.
    sky->color = Color::White().WithAlpha(0.5f);
    Render();
    EXPECT_EQ(system->DrawnCount(), 3);
    EXPECT_TRUE(Near(system->PixelAt(width / 2 - 120, height / 2), {0.5f, 0.f, 0.5f})) << "over the blue";
    EXPECT_TRUE(Near(system->PixelAt(5, 5), {1.f, 0.5f, 0.f})) << "over the clear";
}

TEST_F(RasterCacheTest, OneTextureDrawnUnblendedAndBlendedInAFrameShowsBoth) {
    camera->backgroundColor = {0.f, 0.f, 1.f, 1.f};
    SpriteRenderer* solid = AddSprite("red", {1.f, 1.f}, 0);
    solid->Object().transform.SetPosition({-1.f, 0.f, 0.f});
    SpriteRenderer* faded = AddSprite("red", {1.f, 1.f}, 1);
    faded->Object().transform.SetPosition({1.f, 0.f, 0.f});
    faded->color = Color::White().WithAlpha(0.5f);
    for (int frame = 0; frame < 3; ++frame) {
        Render();
        EXPECT_TRUE(Near(PixelAtWorld({-1.f, 0.f}), Color::Red())) << frame;
        EXPECT_TRUE(Near(PixelAtWorld({1.f, 0.f}), {0.5f, 0.f, 0.5f})) << frame;
    }
}

}  // namespace moo::test
