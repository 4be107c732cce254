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

#include <filesystem>
#include <memory>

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

    std::unique_ptr<RenderSystem> system;
    SceneObject* red = nullptr;
    SceneObject* blue = nullptr;
};

TEST_F(WindowAtRest, KeepsAnUnchangedPictureAndDrawsAgainOnlyWhatMoved) {
    if (system->Headless()) GTEST_SKIP() << "no window can be opened here";
    for (int i = 0; i < 3; ++i) system->Render(*scene);
    ASSERT_GT(At({-1.5f, 0.f}).r, 0.8f);
    ASSERT_GT(At({1.5f, 0.f}).b, 0.8f);
    PaintRedGreen();
    // At rest: the picture is kept, the red sprite not drawn again.
    system->Render(*scene);
    EXPECT_GT(At({-1.5f, 0.f}).r, 0.8f);
    // The blue one moves: its boxes are drawn again, the red sprite's pixels are not.
    blue->transform.SetPosition({1.5f, 1.f, 0.f});
    system->Render(*scene);
    EXPECT_GT(At({1.5f, 1.f}).b, 0.8f) << "where it went";
    EXPECT_LT(At({1.5f, -0.4f}).b, 0.2f) << "where it was";
    EXPECT_GT(At({-1.5f, 0.f}).r, 0.8f);
    // Once the red one moves its pixels are drawn again, from the painted raster.
    red->transform.SetPosition({-1.5f, 0.1f, 0.f});
    system->Render(*scene);
    EXPECT_GT(At({-1.5f, 0.f}).g, 0.8f);
    EXPECT_LT(At({-1.5f, 0.f}).r, 0.2f);
}

}  // namespace
}  // namespace moo::test
