#include "platform/render/RenderSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GpuDevices.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/TexturePixels.h"
#include "platform/render/TextureStore.h"
#include "platform/render/WindowPlacement.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>

namespace moo {

// The sort key of one renderer in one pass. Members of a sorting group carry the group's layer and
// order outside and their own inside, so a group stays together: within a layer, a group at order
// 5 with members at 1 and 9 is drawn wholly between outside items at 4 and 6.
struct RenderSystem::DrawItem {
    int layer;
    int order;
    std::uintptr_t group;  // 0 outside any sorting group
    int innerLayer;
    int innerOrder;
    float depth;
    std::uint64_t sequence;
    Renderer* renderer;

    // The two depths are swapped between the sides, which makes that one key descending: z 10
    // comes before z 2. The sequence settles full ties, since std::sort is not stable and equal
    // items could otherwise change places between frames.
    bool operator<(const DrawItem& o) const {
        // Back to front; at equal sorting, the farther object (larger z) first.
        return std::tie(layer, order, group, innerLayer, innerOrder, o.depth, sequence) <
               std::tie(o.layer, o.order, o.group, o.innerLayer, o.innerOrder, depth, o.sequence);
    }
};

RenderSystem::RenderSystem(const RenderSettings& settings) {
    aspect = static_cast<float>(std::max(settings.width, 1)) / static_cast<float>(std::max(settings.height, 1));
    // Smooth scaling of art drawn at sizes other than its rasterisation.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (!settings.headless && !StartWindow(settings)) Log::Warning("No window could be opened; rendering headless");
    if (sdl == nullptr && !StartHeadless(settings)) Log::Error("Rendering is off: {}", SDL_GetError());
    store = std::make_unique<TextureStore>(sdl);
    context.sdl = sdl;
    context.textures = store.get();
    SDL_RendererInfo info;
    context.software =
        sdl != nullptr && SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    context.surface = context.software ? canvas : nullptr;
    context.parts.keeping = !headless;
    Camera::SetOutputSize(OutputSize());
}

RenderSystem::~RenderSystem() {
    // Every texture of the renderer goes before it does.
    store.reset();
    if (sdl != nullptr) {
        if (const std::size_t left = TexturePixels::ForgetRenderer(sdl); left > 0)
            Log::Error("{} textures outlived the texture store; SDL destroys them with the renderer", left);
    }
    if (frame != nullptr) SDL_DestroyTexture(frame);
    if (sdl != nullptr) SDL_DestroyRenderer(sdl);
    if (presenter != nullptr) SDL_DestroyRenderer(presenter);
    if (canvas != nullptr) SDL_FreeSurface(canvas);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool RenderSystem::StartWindow(const RenderSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning("SDL video: {}", SDL_GetError());
        return false;
    }
    videoStarted = true;
    if (!OpenWindow(settings)) return false;
    // Vsync paces the frames where the driver has it; the app waits out the rest otherwise. The renderer
    // comes before the window is shown: making it may replace the window with one of another visual,
    // and a player (or a desktop tool) must only ever see the one that stays.
    // Without a GPU's device node there is no hardware GL: asking GL would only load the CPU's.
    const bool mayHaveGpu = settings.keepGlDrawnOnTheCpu || !GpuDevices::TellsByDeviceNodes() || GpuDevices::Present();
    if (mayHaveGpu)
        sdl = SDL_CreateRenderer(window, -1,
                                 SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!mayHaveGpu) {
        Log::Info("No GPU device found; drawing the window with SDL's software renderer");
        // SDL would otherwise load GL to decide how to put the software picture on the window.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (sdl != nullptr && !settings.keepGlDrawnOnTheCpu && RasterisesOnTheCpu(sdl)) {
        // A GL driver that rasterises on the CPU spreads every frame over all the cores; SDL's own
        // software renderer, which the texture store is tuned for, draws the same picture for a
        // fraction of that. A window that had GL is opened afresh for it, before either is shown.
        Log::Info("The GL driver draws on the CPU; drawing the window with SDL's software renderer");
        SDL_DestroyRenderer(sdl);
        sdl = nullptr;
        SDL_DestroyWindow(window);
        window = nullptr;
        if (!OpenWindow(settings)) return false;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (sdl == nullptr) {
        Log::Warning("No accelerated renderer ({}); drawing the window in software", SDL_GetError());
    }
    if (sdl == nullptr && !StartSoftwareWindow()) {
        Log::Warning("SDL renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) == 0) {
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        Log::Info("Rendering with SDL '{}'{}", info.name, vsync ? " with vsync" : "");
    }
    ShowWindow();
    if (settings.fullscreen) SetFullscreen(true);
    ReadRefreshRate();
    headless = false;
    FitToWindow();
    return frame != nullptr;
}

bool RenderSystem::StartSoftwareWindow() {
    presenter = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (presenter == nullptr) return false;
    // The largest picture any display can show; a window larger still scales it up.
    SDL_Rect area{0, 0, outputWidth, outputHeight};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(display, &mode) != 0) continue;
        area.w = std::max(area.w, mode.w);
        area.h = std::max(area.h, mode.h);
    }
    const SDL_Rect largest = WindowPlacement::Fit(area, {}, aspect);
    canvas =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(largest.w, 1), std::max(largest.h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    // Its pixels are copied to the window as they are, never blended.
    if (canvas != nullptr) SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
    if (canvas != nullptr) sdl = SDL_CreateSoftwareRenderer(canvas);
    if (sdl == nullptr) {
        SDL_DestroyRenderer(presenter);
        presenter = nullptr;
        return false;
    }
    return true;
}

bool RenderSystem::RasterisesOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Searching backwards from position 0 tests for a prefix, so "opengles2" passes as well as
    // "opengl", while other back ends answer false without a GL call.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return false;
    // The renderer's GL context is current once it exists.
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up through SDL, so the program needs no link to a GL library. A missing function or
    // name answers false, which keeps the accelerated renderer.
    const auto getString = std::bit_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int glRenderer = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(glRenderer) : nullptr;
    if (name == nullptr) return false;
    const std::string_view driver(reinterpret_cast<const char*>(name));
    for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (driver.find(cpu) != std::string_view::npos) return true;
    return false;
}

bool RenderSystem::OpenWindow(const RenderSettings& settings) {
    SDL_Rect usable{0, 0, settings.width, settings.height};
    bool knowsArea = WindowPlacement::UsableArea(nullptr, usable);
    SDL_Rect client = knowsArea ? WindowPlacement::Fit(usable, {}, aspect) : usable;
    placed = settings.placement && WindowPlacement::FitsADisplay(*settings.placement, WindowPlacement::Displays());
    if (placed) {
        client = *settings.placement;
        knowsArea = true;
    } else if (settings.placement) {
        Log::Info("The window's last place lies on no display now; it opens in the middle of the first");
    }
    window = SDL_CreateWindow(settings.title.c_str(), knowsArea ? client.x : SDL_WINDOWPOS_CENTERED,
                              knowsArea ? client.y : SDL_WINDOWPOS_CENTERED, client.w, client.h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        Log::Warning("SDL window: {}", SDL_GetError());
        return false;
    }
    return true;
}

void RenderSystem::ShowWindow() {
    SDL_ShowWindow(window);
    RememberWindowedArea();
    // A window the player placed stays where it was; another is fitted again with the frame the
    // window manager gives it a moment after it shows, if there is a manager at all: the frames
    // drawn meanwhile look for it, rather than the start waiting.
    if (placed) return;
    SDL_PumpEvents();
    frameAwaitedUntil = SDL_GetTicks64() + frameWaitMilliseconds;
    AwaitWindowFrame();
}

void RenderSystem::AwaitWindowFrame() {
    const WindowPlacement::Frame border = WindowPlacement::CurrentFrameOf(window);
    const bool known = border.top + border.left + border.bottom + border.right > 0;
    if (!known && SDL_GetTicks64() < frameAwaitedUntil) return;
    frameAwaitedUntil = 0;
    if (!known || Fullscreen()) return;
    // Fit again with the frame, once it is known.
    SDL_Rect usable{};
    if (!WindowPlacement::UsableArea(window, usable)) return;
    const SDL_Rect client = WindowPlacement::Fit(usable, border, aspect);
    // SDL's X11 back end waits up to 100 ms for the window manager to answer a move or a resize,
    // all of it when the window is already there: only what changes is asked for.
    SDL_Rect now{};
    SDL_GetWindowSize(window, &now.w, &now.h);
    SDL_GetWindowPosition(window, &now.x, &now.y);
    if (now.w != client.w || now.h != client.h) SDL_SetWindowSize(window, client.w, client.h);
    if (now.x != client.x || now.y != client.y) SDL_SetWindowPosition(window, client.x, client.y);
    RememberWindowedArea();
}

void RenderSystem::RememberWindowedArea() {
    if (window == nullptr || Fullscreen()) return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.w, &windowed.h);
}

bool RenderSystem::Fullscreen() const {
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void RenderSystem::SetFullscreen(bool on) {
    if (window == nullptr || on == Fullscreen()) return;
    RememberWindowedArea();
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("The window cannot go {}: {}", on ? "fullscreen" : "back from fullscreen", SDL_GetError());
        return;
    }
    if (!on) {
        // Back where it was: some window managers leave a window that was fullscreen at the display's size.
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
    FitToWindow();
}

// Draws at exactly the settings' size, with the canvas as large as the output. There is no
// presenter or frame texture here, so Render draws and skips both ways of presenting.
bool RenderSystem::StartHeadless(const RenderSettings& settings) {
    headless = true;
    outputWidth = std::max(settings.width, 1);
    outputHeight = std::max(settings.height, 1);
    canvas = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr) return false;
    sdl = SDL_CreateSoftwareRenderer(canvas);
    return sdl != nullptr;
}

void RenderSystem::FitToWindow() {
    SDL_Renderer* shown = presenter != nullptr ? presenter : sdl;
    int pixelsW = 0;
    int pixelsH = 0;
    // Asks for pixels, not the window's size, since on a high-DPI display the two can differ. A
    // window without any area keeps the old output size.
    if (SDL_GetRendererOutputSize(shown, &pixelsW, &pixelsH) != 0 || pixelsW <= 0 || pixelsH <= 0) return;
    // The largest picture of the game's shape that fits; the rest of the window shows bars.
    if (presenter != nullptr) {
        pixelsW = std::min(pixelsW, canvas->w);
        pixelsH = std::min(pixelsH, canvas->h);
    }
    // Tries the full width first, then the full height if that is too tall. At aspect 0.5625,
    // 1920x1080 would need a height of 3413, so h becomes 1080 and w 608, leaving 656 pixels of
    // bar on each side.
    int w = pixelsW;
    int h = static_cast<int>(std::lround(static_cast<float>(w) / aspect));
    if (h > pixelsH) {
        h = pixelsH;
        w = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * aspect)));
    }
    // One resize can send both size events; the second ends here and keeps the texture and its
    // picture.
    if (frame != nullptr && w == outputWidth && h == outputHeight) return;
    if (frame != nullptr) SDL_DestroyTexture(frame);
    // In software the picture is drawn into the canvas and streamed to the window.
    frame = SDL_CreateTexture(shown, SDL_PIXELFORMAT_ARGB8888,
                              presenter != nullptr ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, w, h);
    // With frame null the check above cannot match, so the next size event tries again.
    if (frame == nullptr) {
        Log::Error("Cannot make the frame texture {}x{}: {}", w, h, SDL_GetError());
        return;
    }
    outputWidth = w;
    outputHeight = h;
    // The new texture holds no picture yet, so ReadPixels refuses until the next Render.
    hasFrame = false;
    if (presenter != nullptr) {
        // The picture takes the top left corner of the canvas. The upload in Render and the
        // readback below both start from that corner.
        const SDL_Rect picture{0, 0, w, h};
        SDL_RenderSetViewport(sdl, &picture);
    }
    // Mouse and touch coordinates arrive in these logical pixels.
    SDL_RenderSetLogicalSize(shown, w, h);
    Camera::SetOutputSize(OutputSize());
}

void RenderSystem::KeepOnDisplay() {
    SDL_Rect usable{};
    if (window == nullptr || !WindowPlacement::UsableArea(window, usable)) return;
    SDL_Rect client{};
    SDL_GetWindowPosition(window, &client.x, &client.y);
    SDL_GetWindowSize(window, &client.w, &client.h);
    const SDL_Rect kept = WindowPlacement::Within(usable, WindowPlacement::CurrentFrameOf(window), client);
    if (kept.w != client.w || kept.h != client.h) SDL_SetWindowSize(window, kept.w, kept.h);
    if (kept.x != client.x || kept.y != client.y) SDL_SetWindowPosition(window, kept.x, kept.y);
}

void RenderSystem::HandleEvent(const SDL_Event& event) {
    if (headless || event.type != SDL_WINDOWEVENT) return;
    // Whatever happened to the window, the next frame is drawn and shown whole.
    pictureAtRest = false;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
        if (!Fullscreen()) KeepOnDisplay();
        FitToWindow();
    }
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_MOVED)
        RememberWindowedArea();
    if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) ReadRefreshRate();
}

void RenderSystem::ReadRefreshRate() {
    SDL_DisplayMode mode{};
    // SDL gives a negative index on failure, which becomes the first display, and a rate of 0
    // where it is unknown, which becomes 60.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    refreshRate = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
}

void RenderSystem::Collect(Scene& scene, bool screenPass, bool cull) {
    items.clear();
    auto* registry = scene.FindFacility<RenderRegistry>();
    if (registry == nullptr) return;
    const Camera* camera = context.camera;
    const Bounds2D view = camera ? camera->ViewBounds() : Bounds2D{};
    const bool groups = registry->SortingGroupCount() > 0;
    for (Renderer* r : registry->Renderers()) {
        if (r->screenSpace != screenPass || !r->IsActiveAndEnabled()) continue;
        if (cull && !screenPass && !view.Intersects(r->Bounds())) continue;
        const int layer = r->SortingLayerIndex();
        DrawItem item{layer,
                      r->sortingOrder,
                      0,
                      layer,
                      r->sortingOrder,
                      r->GetTransform().Position().z,
                      r->RegistrationSequence(),
                      r};
        if (groups)
            if (const SortingGroup* group = SortingGroup::Of(r->Object())) {
                item.layer = group->SortingLayerIndex();
                item.order = group->sortingOrder;
                item.group = group->GroupId();
            }
        items.push_back(item);
    }
    std::sort(items.begin(), items.end());
}

void RenderSystem::Render(Scene& scene) {
    if (sdl == nullptr) return;
    // A size the window manager settled on may come without an event of its own, or after one
    // that named the size asked for.
    if (frameAwaitedUntil != 0) AwaitWindowFrame();
    if (!headless) FitToWindow();
    // In a window a picture at rest (a menu, a card, the pause screen) is not drawn and shown again:
    // the frame is first looked at part by part and kept when no part changed; in software only the
    // pixels of the parts that changed are drawn again. Headless every frame is drawn whole.
    // The parts drawn again, in a few boxes; none: the whole frame.
    std::vector<SDL_Rect> changed;
    if (!headless && hasFrame && pictureAtRest) {
        context.partsOnly = true;
        Draw(scene, true);
        context.partsOnly = false;
        changed = DrawnParts::Changed(shownParts, context.parts);
        if (changed.empty()) {
            changedShare = 0.f;
            if (warmPending) WarmHidden(scene);
            store->EndFrame();
            return;
        }
        if (presenter == nullptr) changed.clear();
    }
    if (changed.empty()) Draw(scene, true);
    for (const SDL_Rect& box : changed) DrawLookedAgain(box);
    // At rest: nothing moved since the last frame, or only a small part of the picture (a menu's
    // idle animation). In play, where it all moves, every frame is drawn whole without a look first.
    const long area = static_cast<long>(outputWidth) * outputHeight;
    const long changedArea =
        hasFrame && !headless ? DrawnParts::Area(DrawnParts::Changed(shownParts, context.parts)) : area;
    changedShare = static_cast<float>(static_cast<double>(changedArea) / static_cast<double>(std::max(area, 1L)));
    pictureAtRest = !headless && 2 * changedArea < area;
    std::swap(shownParts, context.parts);
    if (warmPending) WarmHidden(scene);
    store->EndFrame();
    hasFrame = true;
    if (presenter != nullptr && frame != nullptr) {
        SDL_RenderFlush(sdl);
        if (!changed.empty() && ShowParts(changed)) return;
        // The window's surface keeps what was shown: only the parts drawn again go to it.
        for (const SDL_Rect& box : changed) {
            SDL_UpdateTexture(frame, &box,
                              static_cast<const std::uint8_t*>(canvas->pixels) + box.y * canvas->pitch + box.x * 4,
                              canvas->pitch);
            SDL_RenderCopy(presenter, frame, &box, &box);
        }
        if (changed.empty()) {
            SDL_UpdateTexture(frame, nullptr, canvas->pixels, canvas->pitch);
            SDL_SetRenderDrawColor(presenter, 0, 0, 0, 255);
            SDL_RenderClear(presenter);
            SDL_RenderCopy(presenter, frame, nullptr, nullptr);
        }
        SDL_RenderPresent(presenter);
    } else if (frame != nullptr) {
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderCopy(sdl, frame, nullptr, nullptr);
        SDL_RenderPresent(sdl);
    }
}

bool RenderSystem::ShowParts(const std::vector<SDL_Rect>& boxes) {
    float scaleX = 0.f;
    float scaleY = 0.f;
    SDL_RenderGetScale(presenter, &scaleX, &scaleY);
    if (scaleX != 1.f || scaleY != 1.f) return false;
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (shown == nullptr) return false;
    // The picture sits in the presenter's viewport, between the bars.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(presenter, &viewport);
    std::vector<SDL_Rect> onWindow;
    onWindow.reserve(boxes.size());
    for (const SDL_Rect& box : boxes) {
        SDL_Rect from = box;
        SDL_Rect to{box.x + viewport.x, box.y + viewport.y, box.w, box.h};
        if (SDL_BlitSurface(canvas, &from, shown, &to) != 0) return false;
        onWindow.push_back(to);
    }
    return SDL_UpdateWindowSurfaceRects(window, onWindow.data(), static_cast<int>(onWindow.size())) == 0;
}

void RenderSystem::Prepare(Scene& scene) {
    if (sdl == nullptr) return;
    context.textures->SetExactSizes(true);
    context.preparing = true;
    Draw(scene, false);
    store->EndFrame();
    context.preparing = false;
    context.textures->SetExactSizes(false);
    if (DrawsIntoFrame()) SDL_SetRenderTarget(sdl, nullptr);
    // The screens that are hidden now (cards, end-of-level screens, pause) are rasterised a share
    // a frame from the first frame on: all of them at once held the first frame back by a third.
    warmPending = true;
}

void RenderSystem::WarmHidden(Scene& scene) {
    auto* registry = scene.FindFacility<RenderRegistry>();
    if (registry == nullptr) {
        warmPending = false;
        return;
    }
    context.UseScreenSpace();
    // Multiplying first keeps the division from losing precision: at 10,000,000 ticks a second, 3
    // ms are 30,000 ticks.
    context.StartWarm(SDL_GetPerformanceFrequency() * warmMillisecondsPerFrame / 1000);
    // Every size at once, within the frame's share, and kept for the frame its screen shows in.
    context.textures->SetExactSizes(true);
    context.textures->SetPinning(true);
    // The loop watches no clock itself; the time limit lives in the context, and WarmLeft() says
    // afterwards whether something was put off.
    for (Renderer* r : registry->Renderers())
        if (r->screenSpace) r->Warm(context);
    context.textures->SetPinning(false);
    context.textures->SetExactSizes(false);
    context.Flush();
    warmPending = context.WarmLeft();
    // Lifts the limit again. It must follow the read of WarmLeft(), whose answer counts from the
    // latest StartWarm.
    context.StartWarm(0);
}

void RenderSystem::Draw(Scene& scene, bool cull) {
    Camera::SetOutputSize(OutputSize());
    const bool partsOnly = context.partsOnly;
    if (DrawsIntoFrame() && !partsOnly) SDL_SetRenderTarget(sdl, frame);
    context.outputSize = OutputSize();
    context.parts.Start(0, SDL_Rect{0, 0, outputWidth, outputHeight});
    if (partsOnly)
        context.StartLook();
    else
        context.LimitTo(nullptr);
    const Camera* camera = Camera::Main(scene);
    items.clear();
    if (camera != nullptr) {
        context.UseCamera(camera);
        context.light = DirectionalLight::SceneLight(scene);
        Collect(scene, false, cull);
    }
    // Everything under the last opaque layer that covers the output is hidden, the clear too. A
    // prepared frame draws it all all the same, so that its art is rasterised.
    std::size_t first = 0;
    bool covered = false;
    for (std::size_t i = items.size(); cull && !covered && i-- > 0;)
        if (items[i].renderer->CoversOutput(context)) {
            first = i;
            covered = true;
        }
    const SDL_Color clear = RenderContext::ToSdl(camera ? camera->backgroundColor : Color::Black());
    const std::uint64_t under[] = {first, covered ? 1u : 0u, clear.r, clear.g, clear.b};
    context.parts.Add(DrawnParts::Mix(under, sizeof(under)), SDL_Rect{0, 0, outputWidth, outputHeight});
    lookedClear = covered ? std::nullopt : std::optional<SDL_Color>(clear);
    if (!covered && !partsOnly) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }

    drawnCount = 0;
    for (std::size_t i = first; i < items.size(); ++i) items[i].renderer->Draw(context);
    context.Flush();
    drawnCount += static_cast<int>(items.size() - first);
    context.UseScreenSpace();
    Collect(scene, true, cull);
    for (const DrawItem& item : items) {
        item.renderer->Draw(context);
        context.Flush();
    }
    drawnCount += static_cast<int>(items.size());
    if (!partsOnly) context.LimitTo(nullptr);
}

void RenderSystem::DrawLookedAgain(const SDL_Rect& box) {
    context.LimitTo(&box);
    if (lookedClear) {
        // SDL's clear takes no clip: the part is filled.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, lookedClear->r, lookedClear->g, lookedClear->b, 255);
        SDL_RenderFillRect(sdl, &box);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }
    context.DrawLooked(box);
    context.LimitTo(nullptr);
}

// The output arguments stay untouched when there is no frame, but a failed readback from the
// texture leaves them already resized.
bool RenderSystem::ReadPixels(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    if (sdl == nullptr || !hasFrame) return false;
    width = outputWidth;
    height = outputHeight;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (canvas != nullptr) {
        SDL_RenderFlush(sdl);
        for (int y = 0; y < height; ++y) {
            // Rows are copied one by one because the canvas can be wider than the output, while
            // the result is packed without gaps.
            const auto* row = static_cast<const std::uint8_t*>(canvas->pixels) + y * canvas->pitch;
            std::copy_n(reinterpret_cast<const std::uint32_t*>(row), width, pixels.begin() + y * width);
        }
        return true;
    }
    SDL_SetRenderTarget(sdl, frame);
    // SDL reads from the current target, so the frame is bound for the call and the window
    // restored whether or not it worked.
    const bool ok = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    SDL_SetRenderTarget(sdl, nullptr);
    if (!ok) Log::Error("Reading the frame back failed: {}", SDL_GetError());
    return ok;
}

Color RenderSystem::PixelAt(int x, int y) {
    if (canvas != nullptr && hasFrame) {
        if (x < 0 || y < 0 || x >= outputWidth || y >= outputHeight) return Color::Clear();
        const auto* row = static_cast<const std::uint8_t*>(canvas->pixels) + y * canvas->pitch;
        // The casts keep the low byte of each shift: 0xFF336699 gives red 0x33, green 0x66, blue
        // 0x99 and alpha 0xFF.
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        return Color::FromBytes(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24));
    }
    // Without a canvas each call reads the whole frame back, so ReadPixels is the cheaper way to
    // look at many points.
    std::vector<std::uint32_t> pixels;
    int w = 0;
    int h = 0;
    if (!ReadPixels(pixels, w, h) || x < 0 || y < 0 || x >= w || y >= h) return Color::Clear();
    const std::uint32_t p = pixels[static_cast<std::size_t>(y * w + x)];
    return Color::FromBytes(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                            static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24));
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    std::vector<std::uint32_t> pixels;
    int w = 0;
    int h = 0;
    if (!ReadPixels(pixels, w, h)) {
        Log::Error("Screenshot {}: no frame has been drawn", path);
        return false;
    }
    // The picture is opaque whatever the art's alpha left in the buffer.
    for (std::uint32_t& p : pixels) p |= 0xFF000000u;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = image != nullptr && IMG_SavePNG(image, path.c_str()) == 0;
    if (!ok)
        Log::Error("Screenshot {}: {}", path, IMG_GetError());
    else
        Log::Info("Screenshot written to {}", path);
    if (image != nullptr) SDL_FreeSurface(image);
    return ok;
}

}  // namespace moo
