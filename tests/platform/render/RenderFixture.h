#pragma once
// A headless scene with a 540x960 software render target, a camera at the origin seeing
// 10 world units of height (96 pixels per unit), and art read from the fixtures folder.

#include "platform/core/SceneObject.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/CoreFixture.h"

#include <SDL_image.h>

#include <filesystem>
#include <memory>

namespace moo::test {

class RenderFixture : public CoreFixture {
protected:
    static constexpr int width = 540;
    static constexpr int height = 960;
    static constexpr float pixelsPerUnit = 96.f;

    RenderFixture() {
        ArtLibrary::Instance().SetArtFolder(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "art");
        RenderSettings settings;
        settings.headless = true;
        system = std::make_unique<RenderSystem>(settings);
        SceneObject* cameraObject = scene->CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform.SetPosition({0.f, 0.f, -10.f});
        camera = cameraObject->AddComponent<Camera>([](Camera& c) {
            c.orthographicSize = 5.f;
            c.backgroundColor = Color::Black();
        });
    }
    ~RenderFixture() override {
        scene.reset();
        system.reset();
        ArtLibrary::Instance().Clear();
    }

    void Render() { system->Render(*scene); }
    TextureStore& Textures() { return system->Textures(); }
    /// The pixel under a world point.
    Color PixelAtWorld(Vector2 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return system->PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
};

/// Colours compared per channel within a tolerance (rasterising and blending round a little).
inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

}  // namespace moo::test
