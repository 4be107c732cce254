// A window (SDL's dummy video driver, drawn in software) keeps a picture at rest: a frame whose
// draws are those of the picture shown is not drawn again, and when a sprite moves only the pixels
// of its boxes, before and now, are. The test tells a frame drawn from one kept by painting a
// sprite's texture in memory, which nothing but drawing again would show.

#include "platform/core/SceneObject.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/RasterSizes.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TexturePixels.h"
#include "support/CoreFixture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace moo::test {
namespace {

class WindowAtRest : public CoreFixture {
protected:
    WindowAtRest() {
        ArtLibrary::Instance().SetArtFolder(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "art");
        RenderSettings settings;
        settings.headless = false;
        system = std::make_unique<RenderSystem>(settings);
        SceneObject* cameraObject = scene->CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform.SetPosition({0.f, 0.f, -10.f});
        cameraObject->AddComponent<Camera>([](Camera& c) {
            c.orthographicSize = 5.f;
            c.backgroundColor = Color::Black();
        });
        red = Sprite("red", {-1.5f, 0.f});
        blue = Sprite("blue", {1.5f, 0.f});
    }
    ~WindowAtRest() override {
        scene.reset();
        system.reset();
        ArtLibrary::Instance().Clear();
    }

    SceneObject* Sprite(const char* art, Vector2 at) {
        SceneObject* o = scene->CreateObject(art);
        o->transform.SetPosition({at.x, at.y, 0.f});
        o->AddComponent<SpriteRenderer>([art](SpriteRenderer& s) {
            s.sprite = art;
            s.size = {1.f, 1.f};
        });
        return o;
    }
    /// The colour at a world point of the picture on the window (the canvas drawn into).
    Color At(Vector2 world) {
        const Vector2 size = system->OutputSize();
        const float ppu = size.y / 10.f;
        return system->PixelAt(static_cast<int>(size.x * 0.5f + world.x * ppu),
                               static_cast<int>(size.y * 0.5f - world.y * ppu));
    }
    /// Paints the red sprite's raster green where it lies in memory.
    void PaintRedGreen() {
        // The raster the sprite is drawn from: a unit wide, at the window's pixels per unit.
        const int px = RasterSizes(true).For(system->OutputSize().y / 10.f);
        const PixelView* pixels = TexturePixels::Find(system->Textures().Get("red", px, px));
        ASSERT_NE(pixels, nullptr);
        for (int y = 0; y < pixels->height; ++y)
            for (int x = 0; x < pixels->width; ++x) {
                auto& p = const_cast<std::uint32_t&>(pixels->pixels[y * pixels->pitch + x]);
                if ((p >> 24) != 0) p = 0xFF00FF00u;
            }
    }

    /// Whether the window's own surface shows the picture drawn, pixel for pixel, where it sits.
    ::testing::AssertionResult WindowShowsThePicture() {
        std::vector<std::uint32_t> pixels;
        int w = 0;
        int h = 0;
        if (!system->ReadPixels(pixels, w, h)) return ::testing::AssertionFailure() << "no picture";
        SDL_Surface* shown = SDL_GetWindowSurface(system->Window());
        if (shown == nullptr) return ::testing::AssertionFailure() << SDL_GetError();
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_ARGB8888, 0);
        if (copy == nullptr) return ::testing::AssertionFailure() << SDL_GetError();
        // The picture is centred between the bars.
        const int left = (copy->w - w) / 2;
        const int top = (copy->h - h) / 2;
        long differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto* row = static_cast<const std::uint8_t*>(copy->pixels) + (y + top) * copy->pitch;
                const std::uint32_t onWindow = reinterpret_cast<const std::uint32_t*>(row)[x + left];
                if ((onWindow & 0xFFFFFFu) != (pixels[static_cast<std::size_t>(y * w + x)] & 0xFFFFFFu)) ++differ;
            }
        SDL_FreeSurface(copy);
        if (differ == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differ << " pixels differ";
    }

    std::unique_ptr<RenderSystem> system;
    SceneObject* red = nullptr;
    SceneObject* blue = nullptr;
};

TEST_F(WindowAtRest, KeepsAnUnchangedPictureAndDrawsAgainOnlyWhatMoved) {
    if (system->Headless()) GTEST_SKIP() << "no window can be opened here";
    system->Render(*scene);
    EXPECT_EQ(system->ChangedShare(), 1.f) << "the first frame is drawn whole";
    for (int i = 0; i < 2; ++i) system->Render(*scene);
    ASSERT_GT(At({-1.5f, 0.f}).r, 0.8f);
    ASSERT_GT(At({1.5f, 0.f}).b, 0.8f);
    PaintRedGreen();
    // At rest: the picture is kept, the red sprite not drawn again.
    system->Render(*scene);
    EXPECT_GT(At({-1.5f, 0.f}).r, 0.8f);
    EXPECT_EQ(system->ChangedShare(), 0.f);
    // The blue one moves: its boxes are drawn again, the red sprite's pixels are not, and the
    // window shows the boxes drawn again where they belong.
    blue->transform.SetPosition({1.5f, 1.f, 0.f});
    system->Render(*scene);
    EXPECT_GT(At({1.5f, 1.f}).b, 0.8f) << "where it went";
    EXPECT_LT(At({1.5f, -0.4f}).b, 0.2f) << "where it was";
    EXPECT_GT(At({-1.5f, 0.f}).r, 0.8f);
    EXPECT_GT(system->ChangedShare(), 0.f);
    EXPECT_LT(system->ChangedShare(), 0.1f);
    EXPECT_TRUE(WindowShowsThePicture());
    // Once the red one moves its pixels are drawn again, from the painted raster.
    red->transform.SetPosition({-1.5f, 0.1f, 0.f});
    system->Render(*scene);
    EXPECT_GT(At({-1.5f, 0.f}).g, 0.8f);
    EXPECT_LT(At({-1.5f, 0.f}).r, 0.2f);
}

}  // namespace
}  // namespace moo::test
