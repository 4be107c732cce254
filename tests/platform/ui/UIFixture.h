#pragma once
// A headless 540x960 scene with one canvas (half the 1080x1920 reference, so one canvas unit is
// half a pixel), the input and UI event stages of the frame, tweens and rendering.

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIImage.h"
#include "support/CoreFixture.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace moo::test {

class UIFixture : public CoreFixture {
protected:
    static constexpr int width = 540;
    static constexpr int height = 960;

    UIFixture() {
        RenderSettings settings;
        settings.headless = true;
        settings.width = width;
        settings.height = height;
        render = std::make_unique<RenderSystem>(settings);
        canvasObject = scene->CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        events = &scene->Facility<UIEventSystem>();
        runner.render = render.get();
    }
    ~UIFixture() override {
        scene.reset();
        Scene::SetCurrent(nullptr);
        render.reset();
    }

    /// One frame through the frame runner, drawn.
    void Frame(double dt = 1.0 / 60.0) { StepFrame(dt); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    /// A fixed-size box at an anchor point of its parent (anchor and pivot there).
    RectTransform* Box(const char* name, SceneObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
        SceneObject* o = scene->CreateObject(name, parent ? parent : canvasObject);
        return o->AddComponent<RectTransform>([&](RectTransform& r) { r.Anchor(anchor, position, size); });
    }
    /// A button of a plain colour centred at a canvas point (from the canvas centre).
    UIButton* Button(const char* name, Vector2 position, Vector2 size = {300.f, 150.f}, SceneObject* parent = nullptr) {
        RectTransform* r = Box(name, parent, {0.5f, 0.5f}, position, size);
        r->Object().AddComponent<UIImage>([](UIImage& i) { i.color = Color{0.2f, 0.6f, 1.f, 1.f}; });
        return r->Object().AddComponent<UIButton>();
    }
    static Vector2 CentreOf(const Component& c) { return c.GetComponent<RectTransform>()->ScreenRect().Center(); }

    Color Pixel(int x, int y) { return render->PixelAt(x, y); }
    /// Pixels inside a screen box for which the test holds.
    int CountPixels(const UIRect& box, const std::function<bool(Color)>& test) {
        int count = 0;
        ForPixels(box, [&](int, int, Color c) { count += test(c) ? 1 : 0; });
        return count;
    }
    /// Rows of a screen box holding at least one pixel for which the test holds.
    int CountRows(const UIRect& box, const std::function<bool(Color)>& test) {
        std::vector<bool> rows(static_cast<std::size_t>(height), false);
        ForPixels(box, [&](int, int y, Color c) {
            if (test(c)) rows[static_cast<std::size_t>(y)] = true;
        });
        return static_cast<int>(std::count(rows.begin(), rows.end(), true));
    }
    void ForPixels(const UIRect& box, const std::function<void(int, int, Color)>& visit) {
        std::vector<std::uint32_t> pixels;
        int w = 0;
        int h = 0;
        ASSERT_TRUE(render->ReadPixels(pixels, w, h));
        for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(h, static_cast<int>(box.YMax())); ++y)
            for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(w, static_cast<int>(box.XMax())); ++x) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y * w + x)];
                visit(x, y,
                      Color::FromBytes(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                       static_cast<std::uint8_t>(p)));
            }
    }

    std::unique_ptr<RenderSystem> render;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    UIEventSystem* events = nullptr;
    ScriptedFinger finger;
};

}  // namespace moo::test
