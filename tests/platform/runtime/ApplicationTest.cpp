/*
 * Runs the application headless and reads back what it did. A fixture resets the engine state, a
 * static builder puts one component into a registered scene, and Run or RunFrame drives it. The
 * component leaves its trace in the shared journal or in a saved score, which the test compares
 * once control returns. Scenes are loaded after Start and before the first frame. Other cases look
 * at the process around the run: the session bus, an SDL hint, a terminate signal.
 */
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/EngineState.h"
#include "platform/storage/SavePackage.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace moo::test {
namespace {

// Filled by the probe's hooks in call order; the fixture empties it, so entries of an earlier test
// do not count.
std::vector<std::string> journal;

class LifecycleProbe : public Component {
protected:
    void FixedUpdate() override { journal.push_back("step"); }
    void Update() override { journal.push_back("update"); }
    void OnApplicationPause(bool paused) override { journal.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { journal.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { journal.push_back("quit"); }
};

// Resets on both sides of a test, so settings neither reach it nor leak from it. An Application is
// local to the test body and so is gone before the second reset.
class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        journal.clear();
        EngineState::Reset();
    }
    ~ApplicationTest() override { EngineState::Reset(); }

    static ApplicationSettings Headless(long frames) {
        ApplicationSettings s;
        s.headless = true;
        s.maxFrames = frames;
        return s;
    }
    static void BuildProbe(Scene& scene) { scene.CreateObject("probe")->AddComponent<LifecycleProbe>(); }
};

TEST_F(ApplicationTest, AHeadlessRunNeverConnectsToTheSessionBus) {
    // A session bus of our own that counts its callers and hangs up on each at once.
    const std::filesystem::path folder = MakeTempFolder("moo-bus");
    const std::string path = (folder / "bus").string();
    // Non-blocking, so accept returns -1 at once when nobody calls and the listener can look at
    // the running flag; a blocking accept would leave join waiting.
    const int bus = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(bus, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(bus, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(bus, 4), 0);
    std::atomic<bool> running{true};
    std::atomic<int> callers{0};
    std::thread listener([&] {
        while (running) {
            if (const int caller = accept(bus, nullptr, nullptr); caller >= 0) {
                ++callers;
                close(caller);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied into a string because setenv may invalidate the pointer getenv gave.
    const std::string kept = before ? before : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);
    {
        Application app(Headless(3));
        // EXPECT and not ASSERT: an early return would destroy the listener thread while joinable,
        // which ends the whole process.
        EXPECT_TRUE(app.Start());
        app.Scenes().Register("Probe", &ApplicationTest::BuildProbe);
        app.Scenes().LoadNow("Probe");
        EXPECT_EQ(app.Run(), 0);
    }
    // The application is already destroyed, so calls made during its shutdown count too. The
    // thread is joined before the socket closes, or it could call accept on a closed descriptor.
    running = false;
    listener.join();
    close(bus);
    setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(callers, 0) << "the headless run connected to the session bus";
}

TEST_F(ApplicationTest, HeadlessRunsTheFrameLimitWithOneStepPerFrameAtSixtyHertz) {
    Application app(Headless(30));
    ASSERT_TRUE(app.Start());
    // At 1/60 s a step, 30 steps in 30 frames make half a second of game time, however long the
    // run really takes.
    Time::SetFixedDeltaTime(1.f / 60.f);
    app.Scenes().Register("Probe", &ApplicationTest::BuildProbe);
    app.Scenes().LoadNow("Probe");
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.Stats().frames, 30);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update"), 30);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "step"), 30);
    EXPECT_EQ(journal.back(), "quit");
    // Physics steps come before the frame's per-frame calls.
    EXPECT_EQ(journal[0], "step");
    EXPECT_EQ(journal[1], "update");
}

TEST_F(ApplicationTest, WindowAndFocusEventsReachComponentsAsPauseAndFocusHooks) {
    Application app(Headless(2));
    ASSERT_TRUE(app.Start());
    app.Scenes().Register("Probe", &ApplicationTest::BuildProbe);
    app.Scenes().LoadNow("Probe");
    // All four events are queued before the one RunFrame, which must deliver them in order.
    // SDL_PushEvent copies the event, so the local may go out of scope.
    for (Uint8 e : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                    SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = e;
        SDL_PushEvent(&event);
    }
    app.RunFrame();
    const std::vector<std::string> expected = {"blur", "pause", "resume", "focus"};
    std::vector<std::string> hooks;
    for (const auto& line : journal)
        if (line != "step" && line != "update") hooks.push_back(line);
    EXPECT_EQ(hooks, expected);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    app.RunFrame();
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(ApplicationTest, TheClickThatBringsTheFocusBackIsDelivered) {
    // Drops a value set by an earlier test; with the SDL_FALSE fallback below, a hint that Start
    // leaves unset fails the test.
    SDL_ResetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
    Application app(Headless(1));
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
}

struct Score {
    std::int32_t best = 0;
    static constexpr auto Describe() { return DescribeRecord<Score>("Score", MOO_FIELD(Score, best)); }
};

/// Saves a score on the save thread every frame, and once more as the game quits; on the frame given it is
/// sent the signal a system shutdown sends.
class Saver : public Component {
public:
    // Static because the scene builder takes no arguments for the component; the values are set
    // before the scene loads.
    static inline std::filesystem::path file;
    static inline int completions = 0;
    static inline long terminateAt = -1;

protected:
    void Update() override {
        Save(static_cast<std::int32_t>(Time::FrameCount()));
        // raise runs the handler on this thread before it returns, with this frame's save already
        // handed over. Without a handler installed, SIGTERM would end the test process.
        if (Time::FrameCount() == terminateAt) std::raise(SIGTERM);
    }
    // 1000 is above the frame numbers of a 20-frame run, so finding it in the file shows that the
    // save at quitting came last.
    void OnApplicationQuit() override { Save(1000); }

private:
    static void Save(std::int32_t best) {
        SavePackage::SaveInBackground(
            Score{best}, file,
            [](ESaveOutcome outcome, const std::string&) { completions += outcome == ESaveOutcome::Success; }, true);
    }
};

class ApplicationSaveTest : public ApplicationTest {
protected:
    ApplicationSaveTest() {
        Paths::SetDataFolder(folder);
        Saver::file = folder / "score.json";
        Saver::completions = 0;
        Saver::terminateAt = -1;
    }
    ~ApplicationSaveTest() override {
        Paths::SetDataFolder(previousData);
        std::filesystem::remove_all(folder);
    }
    static void BuildSaver(Scene& scene) { scene.CreateObject("saver")->AddComponent<Saver>(); }

    /// The score in the file, read past the save thread: -1 when there is none.
    int ScoreInFile() const {
        int best = -1;
        // The handler writes to a local by reference and the value is returned right after, so
        // Load has to call it before returning.
        SavePackage::Load<Score>(
            Saver::file,
            [&best](std::optional<Score> score, ESaveOutcome, const std::string&) {
                if (score) best = score->best;
            },
            true);
        return best;
    }

    // Initialised before the constructor body redirects the data folder, so it holds the folder to
    // put back.
    std::filesystem::path previousData = Paths::DataFolder();
    std::filesystem::path folder = MakeTempFolder("moo-app-saves");
};

TEST_F(ApplicationSaveTest, TheLastSaveIsWrittenAndReportedBeforeTheRunEnds) {
    Application app(Headless(20));
    ASSERT_TRUE(app.Start());
    app.Scenes().Register("Saver", &ApplicationSaveTest::BuildSaver);
    app.Scenes().LoadNow("Saver");
    app.Run();
    // 20 updates save once each and the quit hook once more: 21. The application is still alive
    // here, so Run itself must see the handlers through.
    EXPECT_EQ(Saver::completions, 21) << "every save's handler ran, the one at quitting too";
    EXPECT_EQ(ScoreInFile(), 1000);
}

TEST_F(ApplicationSaveTest, ATerminateSignalEndsTheRunWithTheSavesWritten) {
    // The signal comes at frame 5 of a possible 1000, so a lower frame count shows the limit did
    // not end the run.
    Saver::terminateAt = 5;
    Application app(Headless(1000));
    ASSERT_TRUE(app.Start());
    app.Scenes().Register("Saver", &ApplicationSaveTest::BuildSaver);
    app.Scenes().LoadNow("Saver");
    app.Run();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_LT(app.Stats().frames, 1000);
    EXPECT_EQ(ScoreInFile(), 1000);
}

TEST_F(ApplicationTest, AWindowWithoutADisplayIsRefused) {
    // Tests run on SDL's dummy video driver, which draws nowhere.
    ApplicationSettings s;
    s.headless = false;
    Application app(s);
    EXPECT_FALSE(app.Start());
}

TEST_F(ApplicationTest, TheScreenshotOfTheChosenFrameIsWritten) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "moo-app-shot.png";
    // A picture left by an earlier run would make the check below pass by itself.
    std::filesystem::remove(file);
    ApplicationSettings s = Headless(5);
    s.screenshotPath = file.string();
    s.screenshotFrame = 3;
    Application app(s);
    ASSERT_TRUE(app.Start());
    app.Scenes().Register("Probe", &ApplicationTest::BuildProbe);
    app.Scenes().LoadNow("Probe");
    app.Run();
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace moo::test
