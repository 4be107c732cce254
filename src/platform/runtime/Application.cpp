#include "platform/runtime/Application.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepads.h"
#include "platform/input/Input.h"
#include "platform/render/TextureStore.h"
#include "platform/render/WindowPlacement.h"
#include "platform/runtime/FramePacing.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/GameServices.h"
#include "platform/storage/SaveThread.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/WebLink.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace moo {
namespace {

double Seconds(std::uint64_t counter) {
    return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL falls back to drivers that draw nowhere when there is no display; a window there is useless.
bool DrawsNowhere(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool OpenDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "moo-barrage: no display to open a window on (%s); use --headless\n", SDL_GetError());
        return false;
    }
    if (DrawsNowhere(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "moo-barrage: no display to open a window on; use --headless\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// Whether the file asked for on the command line can be written, tried before the run rather than found out
// after it; a file the try made is removed again. False with a line naming it.
bool CanWrite(const char* flag, const std::string& path) {
    if (path.empty()) return true;
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "moo-barrage: %s %s cannot be written: %s\n", flag, path.c_str(), std::strerror(errno));
        return false;
    }
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    return true;
}

}  // namespace

Application::Application(ApplicationSettings s) : settings(std::move(s)), scenes(std::make_unique<SceneManager>()) {}

Application::~Application() {
    Finish();
    scenes.reset();  // the scene's objects go before the sound and picture they use
    AudioSystem::Shutdown();
    Gamepads::Stop();
    render.reset();
    SDL_Quit();
}

bool Application::Start() {
    // A click that gives the window its focus back also presses what it lands on (a pause's Resume),
    // as a tap on a phone does; SDL drops that click on X11 unless told otherwise.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!CanWrite("--screenshot", settings.screenshotPath) || !CanWrite("--record-audio", settings.recordAudioPath))
        return false;
    // SDL connects to the session bus whenever it starts (for screen savers and input methods), and
    // with a display but no bus libdbus tries to launch one. A headless run has no use for either:
    // an address of no transport makes the connection fail at once, before any socket is opened.
    if (settings.headless) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "moo-barrage: SDL cannot start: %s\n", SDL_GetError());
        return false;
    }
    // Sound first: where no device opens, SDL lets go of its driver on a thread while the window opens.
    if (settings.recordAudioPath.empty())
        AudioSystem::Init(!settings.headless);
    else
        AudioSystem::InitRecording(settings.recordAudioPath);
    if (!settings.headless && !OpenDisplay()) return false;
    RenderSettings look;
    look.headless = settings.headless;
    look.width = settings.width;
    look.height = settings.height;
    if (!settings.headless) {
        // The window opens as the player left it.
        look.fullscreen = StoredSettings::GetInt(WindowPlacement::FullscreenKey) != 0;
        const SDL_Rect kept{
            StoredSettings::GetInt(WindowPlacement::XKey), StoredSettings::GetInt(WindowPlacement::YKey),
            StoredSettings::GetInt(WindowPlacement::WidthKey), StoredSettings::GetInt(WindowPlacement::HeightKey)};
        if (kept.w > 0 && kept.h > 0) look.placement = kept;
    }
    render = std::make_unique<RenderSystem>(look);
    if (!render->Ready() || render->Headless() != settings.headless) {
        std::fprintf(stderr, "moo-barrage: the %s cannot be opened (%s)%s\n", settings.headless ? "image" : "window",
                     SDL_GetError(), settings.headless ? "" : "; use --headless");
        return false;
    }
    // Links go to the desktop's browser only from a window.
    WebLink::AllowOpening(!settings.headless);
    Input::SetTouchToScreen([this](float nx, float ny) {
        // Fingers come normalised to the window; the picture sits centred in it with bars.
        int w = 0;
        int h = 0;
        if (render->Window()) SDL_GetWindowSize(render->Window(), &w, &h);
        const Vector2 out = render->OutputSize();
        if (w <= 0 || h <= 0) return Vector2{nx * out.x, ny * out.y};
        const float scale = std::min(static_cast<float>(w) / out.x, static_cast<float>(h) / out.y);
        const float barX = (static_cast<float>(w) - out.x * scale) * 0.5f;
        const float barY = (static_cast<float>(h) - out.y * scale) * 0.5f;
        return Vector2{(nx * static_cast<float>(w) - barX) / scale, (ny * static_cast<float>(h) - barY) / scale};
    });
    // A player's controllers; a headless run plays by itself.
    if (!settings.headless) Gamepads::Start(Paths::Data("gamecontrollerdb.txt"));
    runner.beforeFrame = [this] {
        if (beforeFrame) beforeFrame();
    };
    runner.pollEvents = [this](Scene& scene) { PollEvents(scene); };
    runner.afterRender = [this] {
        if (!settings.screenshotPath.empty() && !screenshotTaken && Time::FrameCount() == settings.screenshotFrame)
            screenshotTaken = render->SaveScreenshot(settings.screenshotPath);
    };
    lastCounter = SDL_GetPerformanceCounter();
    return true;
}

double Application::NextFrameDuration() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double real = Seconds(now - lastCounter);
    lastCounter = now;
    if (settings.fixedDt) return *settings.fixedDt;
    return settings.headless ? 1.0 / 60.0 : real;
}

void Application::RunFrame() {
    double frameStart = Seconds(SDL_GetPerformanceCounter());
    // Loads asked for during the last frame happen between frames.
    scenes->ApplyPendingLoad();
    Scene* scene = scenes->Active();
    if (scene == nullptr) {
        quitRequested = true;
        return;
    }
    if (preparedLoad != scenes->LoadCount()) {
        // Part of the load, not of a frame: the art and labels of a new scene are rasterised
        // before its first frame is shown.
        preparedLoad = scenes->LoadCount();
        Scene::SetCurrent(scene);
        if (settings.drawFrames) render->Prepare(*scene);
        frameStart = Seconds(SDL_GetPerformanceCounter());
        lastCounter = SDL_GetPerformanceCounter();  // loading is no play time
    }
    const bool screenshotFrame =
        !settings.screenshotPath.empty() && !screenshotTaken && Time::FrameCount() + 1 == settings.screenshotFrame;
    if (!settings.headless) ApplyFullscreenSetting();
    runner.render = settings.drawFrames || screenshotFrame ? render.get() : nullptr;
    if (screenshotFrame) DrawExactly(true);
    runner.RunFrame(*scene, NextFrameDuration());
    if (screenshotFrame) DrawExactly(false);

    ++frames;
    const double frameMs = (Seconds(SDL_GetPerformanceCounter()) - frameStart) * 1000.0;
    times.Add(frameMs);
    if (afterFrame) afterFrame(frameMs);
    if (!settings.headless) Pace(frameStart);
}

void Application::ApplyFullscreenSetting() {
    const bool wanted = StoredSettings::GetInt(WindowPlacement::FullscreenKey) != 0;
    if (wanted != render->Fullscreen()) render->SetFullscreen(wanted);
}

void Application::KeepWindowPlacement() {
    if (settings.headless || render->Window() == nullptr) return;
    const SDL_Rect area = render->WindowedArea();
    if (area.w <= 0 || area.h <= 0) return;
    StoredSettings::SetInt(WindowPlacement::XKey, area.x);
    StoredSettings::SetInt(WindowPlacement::YKey, area.y);
    StoredSettings::SetInt(WindowPlacement::WidthKey, area.w);
    StoredSettings::SetInt(WindowPlacement::HeightKey, area.h);
    StoredSettings::SetInt(WindowPlacement::FullscreenKey, render->Fullscreen() ? 1 : 0);
}

void Application::PollEvents(Scene& scene) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        lastEventCounter = SDL_GetPerformanceCounter();
        render->HandleEvent(event);
        Input::HandleSdlEvent(event);
        HandleLifecycle(event, scene);
    }
}

void Application::HandleLifecycle(const SDL_Event& event, Scene& scene) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            scene.BroadcastApplicationPause(true);
            StoredSettings::Save();
            // A phone may end a game in the background without a word.
            SaveThread::Instance().Flush();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            scene.BroadcastApplicationPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    scene.BroadcastApplicationPause(true);
                    StoredSettings::Save();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    scene.BroadcastApplicationPause(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    scene.BroadcastApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    scene.BroadcastApplicationFocus(true);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Application::Pace(double frameStart) {
    // With vsync the present has waited for the display already, and this wait is only a backstop
    // for drivers that claim vsync and return at once (and for a picture at rest, which is not shown
    // again). Without it the frame lasts a refresh of the display, or longer where the game asks for a
    // lower rate or the picture rests.
    FramePacing pacing;
    pacing.refreshRate = render->RefreshRate();
    pacing.vsync = render->VSync();
    pacing.target = Time::TargetFrameRate();
    pacing.cap = runner.FrameRateCap();
    pacing.changedShare = render->ChangedShare();
    pacing.secondsSinceEvent = Seconds(SDL_GetPerformanceCounter() - lastEventCounter);
    pacing.wasResting = resting;
    resting = pacing.Resting();
    const double wait = 1.0 / pacing.FramesPerSecond() - (Seconds(SDL_GetPerformanceCounter()) - frameStart);
    if (wait <= 0.001) return;
    const auto ms = static_cast<Uint32>(wait * 1000.0);
    // Resting, a press ends the wait. SDL waits on the display's connection for it, unless it has
    // controllers to poll, which it would do every millisecond.
    if (resting && SDL_NumJoysticks() == 0)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    else
        SDL_Delay(ms);
}

int Application::Run(const std::function<bool()>& shouldStop) {
    while (!quitRequested) {
        if (settings.maxFrames > 0 && frames >= settings.maxFrames) break;
        if (shouldStop && shouldStop()) break;
        RunFrame();
    }
    Finish();
    return 0;
}

void Application::DrawExactly(bool exactly) {
    // A size still on the rasteriser's thread would be drawn from a neighbour, however long it took.
    if (exactly) render->Textures().FinishRasterising();
    render->Textures().SetExactSizes(exactly);
}

void Application::Finish() {
    if (finished || !render) return;
    finished = true;
    if (!settings.screenshotPath.empty() && !screenshotTaken && settings.screenshotFrame < 0 && frames > 0) {
        // The last frame is known only now: it is drawn again, every piece of art at its size.
        if (Scene* scene = scenes->Active()) {
            DrawExactly(true);
            render->Render(*scene);
            DrawExactly(false);
        }
        screenshotTaken = render->SaveScreenshot(settings.screenshotPath);
    }
    if (!settings.screenshotPath.empty() && !screenshotTaken)
        Log::Error("no screenshot written to {}: the run ended before frame {}", settings.screenshotPath,
                   settings.screenshotFrame);
    if (Scene* scene = scenes->Active()) scene->BroadcastApplicationQuit();
    KeepWindowPlacement();
    StoredSettings::Save();
    // Saves and scores asked for are written before the program ends.
    SaveThread::Instance().Flush();
    GameServices::Instance().Shutdown();
    AnalyticsService::Instance().Shutdown();
}

}  // namespace moo
