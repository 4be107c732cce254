/*
 * Renders small scenes and reads single pixels back to pin down draw order, lighting, effect
 * timing and window layout. The first tests share a fixture that supplies the scene and the render
 * system, and each follows the same path: add components, step time where needed, render, then
 * sample. The window tests do without it: each makes its own scene current and opens real windows,
 * comparing the picture's size with the 9:16 fit worked out separately. Current scene, camera
 * output size, art library and sorting layer names are shared by the whole process, so tests that
 * change them put them back at the end.
 */
#include "RenderFixture.h"

#include "platform/render/DirectionalLight.h"
#include "platform/render/SkeletonEffect.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WindowPlacement.h"

#include <cstdio>

namespace moo::test {

class RenderSystemTest : public RenderFixture {
protected:
    // The art name serves as both the object's name and its sprite. A null parent leaves the
    // object outside any group, and the returned component lets a test go on to change its layer.
    SpriteRenderer* AddSprite(const char* art, SceneObject* parent, int order, Vector2 size = {1.f, 1.f}) {
        SceneObject* o = scene->CreateObject(art, parent);
        return o->AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sprite = art;
            s.size = size;
            s.sortingOrder = order;
        });
    }
};

TEST_F(RenderSystemTest, SortingGroupDrawsItsMembersAsOne) {
    // Without the group the blue (order 5) would cover the red (order 3) and the white (order 4)
    // would sit between them; with the group at order 10 both its members cover the white.
    SceneObject* groupObject = scene->CreateObject("Group");
    // Red spans -0.5 to 0.5, blue half of that and white -1 to 1. Ungrouped, white's order 4 beats
    // 3 and 2, so the centre is white. Grouped at 10, x = 0.4 is red, while 0.8 lies beyond red
    // and still shows white.
    AddSprite("red", groupObject, 3);
    AddSprite("blue", groupObject, 2, {0.5f, 0.5f});
    AddSprite("white", nullptr, 4, {2.f, 2.f});
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), Color::White()));
    auto* group = groupObject->AddComponent<SortingGroup>([](SortingGroup& g) { g.sortingOrder = 10; });
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.4f, 0.f}), Color::Red()));
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), Color::Red())) << "inside the group red (3) covers blue (2)";
    EXPECT_TRUE(Near(PixelAtWorld({0.8f, 0.f}), Color::White()));
    // Disabling the group must hand its members back to plain sorting by their own orders, so
    // white covers the centre again.
    group->SetEnabled(false);
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), Color::White()));
}

TEST_F(RenderSystemTest, ScreenSpaceRenderersDrawOnTopUnlit) {
    SceneObject* lightObject = scene->CreateObject("Light");
    lightObject->AddComponent<DirectionalLight>([](DirectionalLight& l) { l.color = {0.5f, 0.5f, 0.5f, 1.f}; });
    // Order 1000 in the Foreground layer is set against the overlay's -100, so the overlay can win
    // only by being in screen space.
    AddSprite("white", nullptr, 1000, {4.f, 4.f})->SetSortingLayer("Foreground");
    SceneObject* overlay = scene->CreateObject("Overlay");
    // In a picture 960 high, y = 860 from the bottom is 100 from the top. The 40-point square
    // therefore covers rows 80 to 120, which is why row 100 is red and row 125 is background.
    overlay->transform.SetPosition({100.f, 860.f});  // screen points: from the bottom left, y up
    overlay->AddComponent<SpriteRenderer>([](SpriteRenderer& s) {
        s.sprite = "red";
        s.size = {40.f, 40.f};
        s.screenSpace = true;
        s.sortingOrder = -100;
    });
    Render();
    EXPECT_TRUE(Near(system->PixelAt(270, 480), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(system->PixelAt(100, 100), Color::Red())) << "unlit and 100 px below the top";
    EXPECT_TRUE(Near(system->PixelAt(100, 125), Color::Black()));
}

TEST_F(RenderSystemTest, UnknownSortingLayerSortsAsDefaultAndTheListIsSettable) {
    SpriteRenderer* a = AddSprite("red", nullptr, 0);
    a->SetSortingLayer("Nowhere");
    EXPECT_EQ(a->SortingLayerIndex(), SortingLayers::IndexOf("Default"));
    // The list of names is shared by everything that sorts, so it is saved here and restored below
    // before other tests can see the replacement.
    const auto saved = SortingLayers::Names();
    SortingLayers::SetNames({"Back", "Front"});
    a->SetSortingLayer("Front");
    EXPECT_EQ(a->SortingLayerIndex(), 1);
    SortingLayers::SetNames(saved);
    // The sprite was last given "Front", which the restored list lacks. Its index follows the list
    // in force now, with no new call to SetSortingLayer.
    EXPECT_EQ(a->SortingLayerIndex(), SortingLayers::IndexOf("Default"));
}

TEST_F(RenderSystemTest, SkeletonEffectAnimatesTintsAndEnds) {
    SceneObject* o = scene->CreateObject("Explosion");
    auto* fx = o->AddComponent<SkeletonEffect>([](SkeletonEffect& e) {
        e.frames = {"red", "blue"};
        e.size = {1.f, 1.f};
        e.stateLength = 1.f;
        // The scale runs from 1 to 2 over the one-second state, and the two frames share that
        // second, half each.
        e.scaleOverTime = Curve::Linear(0.f, 1.f, 1.f, 2.f);
    });
    EXPECT_FLOAT_EQ(fx->StateLength(), 1.f);
    // One step is 1/60 s, so the scale is about 1.02 and the half width about 0.51: x = 0.6 is
    // still background.
    StepFrame();
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), Color::Red()));
    EXPECT_TRUE(Near(PixelAtWorld({0.6f, 0.f}), Color::Black()));
    fx->SetColor({1.f, 1.f, 1.f, 1.f});
    // With the earlier step this makes 45 steps. The half width is then 0.5 * 1.75 = 0.875, so x =
    // 0.8 is covered.
    StepFrames(44);  // 0.75 s: second frame at 1.75 times the size
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), {0.f, 0.f, 1.f}));
    EXPECT_TRUE(Near(PixelAtWorld({0.8f, 0.f}), {0.f, 0.f, 1.f}));
    // The tint multiplies the art, turning blue 1 into 0.5. No time is stepped, so a colour change
    // must show at the very next render.
    fx->SetColor({0.f, 0.f, 0.5f, 1.f});
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), {0.f, 0.f, 0.5f}));
    EXPECT_EQ(fx->GetColor(), Color(0.f, 0.f, 0.5f, 1.f));
    // 65 steps in all, about 1.08 s, is past the state's length: the effect stops and draws
    // nothing.
    StepFrames(20);
    EXPECT_FALSE(fx->IsPlaying());
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), Color::Black()));
}

TEST(RenderWindowTest, WindowBackEndDrawsAndWritesScreenshots) {
    // With the dummy video driver the window is real but shown nowhere.
    Scene scene("Window");
    Scene::SetCurrent(&scene);
    ArtLibrary::Instance().SetArtFolder(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "art");
    {
        // The inner block destroys the render system before the shared state is reset and the
        // scene goes out of scope.
        RenderSettings settings;
        settings.headless = false;
        RenderSystem window(settings);
        ASSERT_TRUE(window.Ready());
        EXPECT_FALSE(window.Headless());
        // The window opens at the largest 9:16 size that fits the (dummy) display.
        SDL_Rect usable{};
        ASSERT_TRUE(WindowPlacement::UsableArea(window.Window(), usable));
        const SDL_Rect fitted = WindowPlacement::Fit(usable, {}, 540.f / 960.f);
        EXPECT_EQ(window.OutputSize(), Vector2(static_cast<float>(fitted.w), static_cast<float>(fitted.h)));
        // Holds for a display wider than 9:16, where height is the limiting side.
        EXPECT_EQ(fitted.h, usable.h);
        SceneObject* cameraObject = scene.CreateObject("Camera");
        cameraObject->transform.SetPosition({0.f, 0.f, -10.f});
        cameraObject->AddComponent<Camera>([](Camera& c) { c.backgroundColor = Color::Black(); });
        SceneObject* o = scene.CreateObject("Sprite");
        o->AddComponent<SpriteRenderer>([](SpriteRenderer& s) { s.sprite = "red"; });
        window.Render(scene);
        EXPECT_TRUE(Near(window.PixelAt(fitted.w / 2, fitted.h / 2), Color::Red()));
        EXPECT_TRUE(Near(window.PixelAt(10, 10), Color::Black()));
        const std::string path = (std::filesystem::temp_directory_path() / "moo_window_shot.png").string();
        EXPECT_TRUE(window.SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        std::remove(path.c_str());

        // A square window: the 9:16 picture fills its height, with bars beside it.
        SDL_Event resized{};
        // The event carries no size, so the handler has to ask the window for it; that lets the
        // same event serve for the later resize too.
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        SDL_SetWindowSize(window.Window(), 700, 700);
        window.HandleEvent(resized);
        // 700 * 540 / 960 = 393.75, rounded to 394. The camera's shared output size must follow.
        EXPECT_EQ(window.OutputSize(), Vector2(394.f, 700.f));
        EXPECT_EQ(Camera::OutputSize(), Vector2(394.f, 700.f));
        window.Render(scene);
        // This is the middle of the 394 by 700 picture, not of the 700-wide window.
        EXPECT_TRUE(Near(window.PixelAt(197, 350), Color::Red()));
        // Resized past the display: brought back inside it, and the picture laid out for the size
        // the window then has.
        SDL_SetWindowSize(window.Window(), 600, 2000);
        window.HandleEvent(resized);
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window.Window(), &w, &h);
        EXPECT_LE(h, usable.h);
        // The height the window ends up with depends on the display, so the expected picture is
        // worked out from the size SDL reports.
        const SDL_Rect inside = WindowPlacement::Fit({0, 0, w, h}, {}, 540.f / 960.f);
        EXPECT_EQ(window.OutputSize(), Vector2(static_cast<float>(inside.w), static_cast<float>(inside.h)));
        window.Render(scene);
        EXPECT_TRUE(Near(window.PixelAt(inside.w / 2, inside.h / 2), Color::Red()));
        // A size that came without its event is followed at the next frame.
        SDL_SetWindowSize(window.Window(), 450, 600);
        window.Render(scene);
        EXPECT_EQ(window.OutputSize(), Vector2(338.f, 600.f));
        EXPECT_EQ(Camera::OutputSize(), Vector2(338.f, 600.f));
        window.Render(scene);
        EXPECT_TRUE(Near(window.PixelAt(169, 300), Color::Red()));
        scene.DestroyImmediate(o);
        scene.DestroyImmediate(cameraObject);
    }
    ArtLibrary::Instance().Clear();
    // The output size would otherwise stay at 338 by 600 for later tests that expect 540 by 960.
    Camera::SetOutputSize({540.f, 960.f});
    // Cleared while the local scene still exists, so the current scene never points at a destroyed
    // one.
    Scene::SetCurrent(nullptr);
}

TEST(RenderWindowTest, FullscreenLetterboxesThePictureAndComesBackToTheWindowAsItWas) {
    Scene scene("Window");
    Scene::SetCurrent(&scene);
    {
        RenderSystem window(RenderSettings{.headless = false});
        ASSERT_TRUE(window.Ready());
        SDL_SetWindowSize(window.Window(), 500, 700);
        SDL_SetWindowPosition(window.Window(), 20, 30);
        SDL_Event moved{};
        moved.type = SDL_WINDOWEVENT;
        moved.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        // Lets the render system take note of the new size before its windowed area is read as the
        // reference.
        window.HandleEvent(moved);
        const SDL_Rect before = window.WindowedArea();
        EXPECT_EQ(before.w, 500);
        EXPECT_EQ(before.h, 700);

        window.SetFullscreen(true);
        EXPECT_TRUE(window.Fullscreen());
        SDL_DisplayMode display{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0);
        // The whole display's height, the picture's shape across it, bars beside.
        const SDL_Rect picture = WindowPlacement::Fit({0, 0, display.w, display.h}, {}, 540.f / 960.f);
        window.Render(scene);
        EXPECT_EQ(window.OutputSize(), Vector2(static_cast<float>(picture.w), static_cast<float>(picture.h)));
        EXPECT_EQ(window.WindowedArea().w, before.w) << "fullscreen is not the window's kept size";

        window.SetFullscreen(false);
        EXPECT_FALSE(window.Fullscreen());
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window.Window(), &w, &h);
        EXPECT_EQ(w, before.w);
        EXPECT_EQ(h, before.h);
        window.Render(scene);
        // The 500 by 700 window is wider than the picture needs, so height decides: 394 by 700
        // again.
        EXPECT_EQ(window.OutputSize(), Vector2(394.f, 700.f));
    }
    Camera::SetOutputSize({540.f, 960.f});
    Scene::SetCurrent(nullptr);
}

TEST(RenderWindowTest, AWindowOpensWhereItWasLeftUnlessThatPlaceIsOnNoDisplay) {
    Scene scene("Window");
    Scene::SetCurrent(&scene);
    // The placement handed to the window, whether it opens fullscreen, and whether exactly that
    // placement should be reported back.
    struct Case {
        SDL_Rect kept;
        bool fullscreen;
        bool keptPlace;
    };
    const std::vector<Case> cases = {
        {{40, 60, 380, 680}, false, true},
        {{40, 60, 380, 680}, true, true},
        {{-5000, 60, 380, 680}, false, false},  // its display is gone
    };
    for (const Case& c : cases) {
        // Each case gets a fresh window, destroyed before the next one opens.
        RenderSystem window(RenderSettings{.headless = false, .placement = c.kept, .fullscreen = c.fullscreen});
        ASSERT_TRUE(window.Ready());
        EXPECT_EQ(window.Fullscreen(), c.fullscreen);
        const SDL_Rect area = window.WindowedArea();
        // The four comparisons collapse into one flag, so for the lost display a change in any one
        // of them is enough. The fullscreen case shows that the windowed area is kept apart from
        // the size on screen.
        EXPECT_EQ(area.x == c.kept.x && area.y == c.kept.y && area.w == c.kept.w && area.h == c.kept.h, c.keptPlace)
            << c.kept.x << " -> " << area.x << "," << area.y << " " << area.w << "x" << area.h;
        // Checked for every case: a window that could not keep its place must still land on a
        // display that exists.
        EXPECT_TRUE(WindowPlacement::FitsADisplay(area, WindowPlacement::Displays()));
    }
    Camera::SetOutputSize({540.f, 960.f});
    Scene::SetCurrent(nullptr);
}

}  // namespace moo::test
