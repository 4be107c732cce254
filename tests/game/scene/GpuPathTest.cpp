// The picture players with a GPU see: the game's scene drawn through SDL's OpenGL renderer matches
// the software picture of the same moment. The GL comes from SDL's offscreen video driver (EGL, with
// Mesa's software GL here), so no display is needed; where none can be made the test says so and skips.

#include "PlayedGameTest.h"

#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace moo::test {
namespace {

struct Picture {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};

/// How far two pictures of one size are apart: the mean difference of a channel (0 to 255) and the
/// share of pixels that differ by more than a quarter of the range in some channel.
struct Difference {
    double meanPerChannel = 0.0;
    double shareFar = 0.0;
};

Difference Compare(const Picture& a, const Picture& b) {
    Difference d;
    std::size_t far = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        int worst = 0;
        for (int shift : {0, 8, 16}) {
            const int delta = std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                       static_cast<int>((b.pixels[i] >> shift) & 0xFF));
            d.meanPerChannel += delta;
            worst = std::max(worst, delta);
        }
        if (worst > 64) ++far;
    }
    d.meanPerChannel /= 3.0 * static_cast<double>(a.pixels.size());
    d.shareFar = static_cast<double>(far) / static_cast<double>(a.pixels.size());
    return d;
}

/// A window on SDL's offscreen driver drawn with GL, even GL drawn by the CPU; made before the game,
/// which is then drawn in software at the window's size.
struct OpenGlWindow {
    OpenGlWindow() {
        const char* before = std::getenv("SDL_VIDEODRIVER");
        const std::string kept = before ? before : "";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RenderSettings settings;
        settings.keepGlDrawnOnTheCpu = true;
        gl = std::make_unique<RenderSystem>(settings);
        setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
        SDL_RendererInfo info{};
        if (!gl->Ready() || gl->Headless() || SDL_GetRendererInfo(gl->SdlRenderer(), &info) != 0 ||
            std::string_view(info.name).rfind("opengl", 0) != 0) {
            whyNot = fmt::format("no OpenGL renderer can be made here (renderer: {}; SDL: {})",
                                 gl->Ready() ? info.name : "none", SDL_GetError());
            gl.reset();
            return;
        }
        // The GL drivers stay loaded when SDL lets them go, so that the leak checker can name them.
        for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0", "libgallium_dri.so",
                                    "swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    Vector2 Size() const { return gl ? gl->OutputSize() : Vector2{540.f, 960.f}; }

    std::unique_ptr<RenderSystem> gl;
    std::string whyNot;
};

class GpuPathTest : protected OpenGlWindow, public PlayedGameTest {
protected:
    GpuPathTest() : PlayedGameTest(7, /*drawFrames=*/true, {}, OpenGlWindow::Size()) {}
    // The GL window goes before the game, which ends SDL.
    ~GpuPathTest() override { gl.reset(); }

    /// The moment drawn both ways: the software picture of the frame just run, and the GL one.
    void ExpectBothPicturesMatch(const char* moment) {
        Picture software;
        Picture drawnByGl;
        ASSERT_TRUE(App().Render().ReadPixels(software.pixels, software.width, software.height));
        gl->Render(TheScene());
        ASSERT_TRUE(gl->ReadPixels(drawnByGl.pixels, drawnByGl.width, drawnByGl.height));
        ASSERT_EQ(drawnByGl.width, software.width) << moment;
        ASSERT_EQ(drawnByGl.height, software.height) << moment;
        if (const char* folder = std::getenv("MOO_GPU_SHOTS")) {
            App().Render().SaveScreenshot(fmt::format("{}/{}-software.png", folder, moment));
            gl->SaveScreenshot(fmt::format("{}/{}-gl.png", folder, moment));
        }
        const Difference d = Compare(software, drawnByGl);
        // Filtering and the edges of labels differ by a little (here a mean of 1 to 3, and 0.3 to 1.5 %
        // of the pixels far apart); a missing or misplaced button or sprite by a lot more.
        EXPECT_LT(d.meanPerChannel, 6.0) << moment;
        EXPECT_LT(d.shareFar, 0.04) << moment;
    }
};

TEST_F(GpuPathTest, TheMenuAndPlayDrawnThroughOpenGlMatchTheSoftwarePicture) {
    if (!gl) GTEST_SKIP() << whyNot;
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Frames(90);
    ExpectBothPicturesMatch("menu");
    PlayFromTheMenu();
    Frames(120);
    ExpectBothPicturesMatch("play");
}

}  // namespace
}  // namespace moo::test
