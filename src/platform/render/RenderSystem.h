#pragma once
// Draws a scene: world renderers through the main camera, sorted by sorting layer, order and
// depth, then screen-space renderers (UI canvases) on top. Owned by the app, not by a scene.
// Two back ends: a window (SDL accelerated renderer with vsync where the driver has it, SDL's
// software renderer into an image streamed to the window where GL itself is drawn by the CPU;
// resizable, the picture keeps its 9:16 shape with bars) and headless (SDL software renderer
// into an image, no video driver needed). Both keep the last frame so that it can be written out as PNG.
// It owns the store of every texture made for its renderer (TextureStore), which goes before the
// renderer does.

#include "platform/core/Math.h"
#include "platform/render/RenderContext.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace moo {

class Scene;
class Renderer;

struct RenderSettings {
    bool headless = false;
    /// The output size; in a window this is the starting size of its client area.
    int width = 540;
    int height = 960;
    std::string title = "Moo Barrage";
    /// Keeps the accelerated renderer of a window even where GL is drawn by the CPU, which a window
    /// otherwise gives up for SDL's software renderer (the tests of the GL path draw with Mesa's).
    bool keepGlDrawnOnTheCpu = false;
    /// Where the player last left the window (its client area, screen points); ignored when it lies
    /// on no display connected now.
    std::optional<SDL_Rect> placement = std::nullopt;
    /// Opens the window in desktop fullscreen.
    bool fullscreen = false;
};

class RenderSystem {
public:
    explicit RenderSystem(const RenderSettings& settings = {});
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// False when neither back end could start (the log says why); Render then does nothing.
    bool Ready() const { return sdl != nullptr; }
    bool Headless() const { return headless; }
    SDL_Window* Window() const { return window; }
    SDL_Renderer* SdlRenderer() const { return sdl; }
    /// The textures of this renderer: art at its sizes, its copies, label renderings.
    TextureStore& Textures() { return *store; }

    /// Draws the frame and shows it. In a window, once the picture has held still for a frame, a
    /// frame whose parts (DrawnParts) are those of the picture shown keeps it, and in software a
    /// frame where some parts changed draws and shows again only their pixels, box by box.
    void Render(Scene& scene);
    /// Draws the scene once without showing it and without culling, so that the art and labels
    /// it holds are rasterised before its first frame; the app does it after every scene load.
    /// What it hides (Renderer::Warm) is rasterised from the first frame on, a few milliseconds a frame.
    void Prepare(Scene& scene);
    /// Whether hidden screens are still being warmed, a share each frame.
    bool Warming() const { return warmPending; }
    /// Writes the last frame as PNG; false (and a log line) when it cannot.
    bool SaveScreenshot(const std::string& path);
    /// The last frame's pixels, 0xAARRGGBB, row by row (tests read colours from it).
    bool ReadPixels(std::vector<std::uint32_t>& pixels, int& width, int& height);
    /// One pixel of the last frame, in output pixels from the top left.
    Color PixelAt(int x, int y);

    /// Logical output size in pixels: what cameras map to and mouse coordinates are in.
    Vector2 OutputSize() const { return {static_cast<float>(outputWidth), static_cast<float>(outputHeight)}; }
    /// Whether presenting a frame waits for the display (a window on a driver with vsync).
    bool VSync() const { return vsync; }
    /// The display's refresh rate in frames per second; 60 where the driver does not say, or headless.
    int RefreshRate() const { return refreshRate; }

    /// Window events (resize, another display); the app loop passes every SDL event here. The
    /// picture follows the drawable's size at every frame as well, whatever the events said.
    void HandleEvent(const SDL_Event& event);

    /// Desktop fullscreen (the picture letterboxed at its shape) or back to the window as it was.
    void SetFullscreen(bool on);
    bool Fullscreen() const;
    /// The window's client area when last not fullscreen (screen points); empty headless.
    SDL_Rect WindowedArea() const { return windowed; }

    /// The share of the output where the last frame differed from the one before it: 0 when it was
    /// kept, 1 when drawn whole headless or first. The window's pace rests on it.
    float ChangedShare() const { return changedShare; }

    /// Renderers drawn in the last frame (after culling), for tests and the benchmark.
    int DrawnCount() const { return drawnCount; }

private:
    struct DrawItem;

    bool StartWindow(const RenderSettings& settings);
    /// SDL's software renderer for the window: the picture is drawn into a canvas of the largest
    /// size the display shows, where the game blits art itself, and streamed to the window.
    bool StartSoftwareWindow();
    /// Whether drawing goes to the frame texture (a window with an accelerated renderer).
    bool DrawsIntoFrame() const { return frame != nullptr && presenter == nullptr; }
    /// The window at the largest size of the picture's shape that fits the display, hidden.
    bool OpenWindow(const RenderSettings& settings);
    /// Shows the window; it is fitted again with the frame the window manager gives it (AwaitWindowFrame).
    void ShowWindow();
    /// Fits the window again with its frame once the window manager has said what it is; a frame
    /// looks for it, for up to frameWaitMilliseconds after the window shows.
    void AwaitWindowFrame();
    static constexpr std::uint64_t frameWaitMilliseconds = 1000;
    /// Whether an accelerated renderer is GL drawn by the CPU (Mesa's llvmpipe and the like).
    static bool RasterisesOnTheCpu(SDL_Renderer* renderer);
    bool StartHeadless(const RenderSettings& settings);
    /// Lays the picture out for the size the window's drawable really has; nothing when unchanged.
    void FitToWindow();
    /// Brings a window resized past the display's usable area back inside it.
    void KeepOnDisplay();
    void ReadRefreshRate();
    /// Keeps the client area of a window that is not fullscreen, for the next run.
    void RememberWindowedArea();
    /// Copies the canvas's boxes straight onto the window's surface and shows only them; false
    /// where the presenter scales the picture on its way (it shows the boxes then).
    bool ShowParts(const std::vector<SDL_Rect>& boxes);
    /// Draws the world and the screen pass into the frame (with partsOnly set, only looks at it);
    /// `cull` leaves out what the camera cannot see.
    void Draw(Scene& scene, bool cull);
    /// Draws again the part `box` of the frame looked at last, from the draws the look sent,
    /// keeping every pixel outside it as it is.
    void DrawLookedAgain(const SDL_Rect& box);
    /// A frame's share of warming the hidden screens; pending until they are all done.
    void WarmHidden(Scene& scene);
    static constexpr std::uint64_t warmMillisecondsPerFrame = 3;
    void Collect(Scene& scene, bool screenPass, bool cull);

    bool headless = true;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Renderer* presenter = nullptr;  // a window drawn in software: its renderer, which shows the canvas
    SDL_Surface* canvas = nullptr;      // headless or software: the image drawn into
    SDL_Texture* frame = nullptr;       // window: the frame at output size, shown with bars
    int outputWidth = 540;
    int outputHeight = 960;
    float aspect = 540.f / 960.f;
    bool videoStarted = false;
    bool vsync = false;
    int refreshRate = 60;
    bool hasFrame = false;
    bool warmPending = false;
    std::uint64_t frameAwaitedUntil = 0;   // while the window manager's frame is awaited: until when
    DrawnParts shownParts;                 // of the picture on the window
    std::optional<SDL_Color> lookedClear;  // the look's clear under everything; none where the output is covered
    bool pictureAtRest = false;            // the last frame drawn signed as the one before it
    float changedShare = 1.f;
    int drawnCount = 0;
    SDL_Rect windowed{0, 0, 0, 0};
    bool placed = false;  // opened where the player last left it
    std::unique_ptr<TextureStore> store;
    RenderContext context;
    std::vector<DrawItem> items;
};

}  // namespace moo
