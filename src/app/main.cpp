// Moo Barrage: command line, window or headless run, summary.

#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/LevelLog.h"
#include "app/RunSummary.h"
#include "core/ComfortSettings.h"
#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/locale/Localization.h"
#include "platform/runtime/Application.h"
#include "scene/GameScene.h"
#include "tools/AutoplayPlayer.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

/// --level: the progression as if every level before this one had been won, saved like a won level.
void StartAtNormalLevel(int level) {
    moo::PlayerProgressionManager* progression = moo::Game::Progression();
    if (progression == nullptr) {
        moo::Log::Error("--level {}: the game has no progression to set", level);
        return;
    }
    progression->ForceNormalLevel(level);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace moo;
#ifdef __GLIBC__
    // Art's pixels are large blocks: each is mapped on its own, so that the memory of an evicted one
    // goes back at once. Trimming the heap after an eviction instead held its frame for 4 to 5 ms.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    int exitCode = 0;
    const auto options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), exitCode);
    if (!options) return exitCode;

    if (!options->balanceReport.empty()) {
        BalanceReport::Options report;
        report.program = "/proc/self/exe";
        report.folder = options->balanceReport;
        report.firstLevel = options->firstLevel;
        report.lastLevel = options->lastLevel;
        if (options->seeds > 0) report.seeds = options->seeds;
        const auto losses = options->lossesGiven ? options->losses : CommandLine::ELosses::Both;
        report.pass = losses != CommandLine::ELosses::Real;
        report.real = losses != CommandLine::ELosses::Pass;
        if (options->endlessRuns >= 0) report.endlessRuns = options->endlessRuns;
        report.minutes = options->minutes;
        report.fromRuns = options->fromRuns;
        return BalanceReport::Run(report);
    }

    if (!options->dataDir.empty()) Paths::SetDataFolder(options->dataDir);
    Log::OpenFile(Paths::Data("moo-barrage.log").string());
    Log::Info("Content from {}", Paths::ContentFolder().string());
    // A flag changes this run only, never what the player chose.
    if (!options->lang.empty()) Localization::SetLanguage(options->lang, Localization::EChoice::ThisRunOnly);
    if (options->seed)
        Random::Seed(*options->seed);
    else
        Random::SeedFromClock();

    ApplicationSettings settings;
    settings.headless = options->headless;
    settings.maxFrames = options->frames;
    settings.fixedDt = options->fixedDt;
    settings.screenshotPath = options->screenshot;
    settings.screenshotFrame = options->atFrame;
    settings.recordAudioPath = options->recordAudio;
    settings.drawFrames = !options->noDraw;
    Application app(settings);
    if (!app.Start()) return 1;
    // The built-in player's runs are the same whatever pace a player chose.
    if (options->autoplay) ComfortSettings::KeepNormalSpeed(true);
    app.SetFrameRateCap([] {
        const GameManager* manager = GameManager::Instance();
        return ComfortSettings::FrameRateCap(manager ? manager->CurrentPhase() : EGameState::MainMenu);
    });

    app.Scenes().Register(GameScene::Name, &GameScene::Build);
    app.Scenes().LoadNow(GameScene::Name);
    if (options->level > 0) StartAtNormalLevel(options->level);

    RunSummary summary;
    std::optional<AutoplayPlayer> bot;
    if (options->autoplay) {
        bot.emplace(options->seed.value_or(0));
        bot->playEndless = options->autoplayEndless;
    }
    std::optional<LevelLog> levelLog;
    if (!options->levelLog.empty())
        levelLog.emplace(LevelLog::Settings{options->levelLog, options->seed.value_or(0),
                                            options->losses != CommandLine::ELosses::Real, options->untilLevel,
                                            std::max(0, options->endlessRuns)});
    app.beforeFrame = [&summary, &bot, &levelLog] {
        summary.Observe();
        if (levelLog) levelLog->Observe();
        if (bot) bot->Step();
    };
    app.afterFrame = [&summary](double ms) { summary.FrameTimed(ms); };
    const int levels = options->levels;
    // The last level's end screen is acted on first (its won level advances and is saved).
    const int code = app.Run([&] {
        const bool played = (levels > 0 && summary.LevelsEnded() >= levels) || (levelLog && levelLog->Done());
        return played && summary.BackAtTheMenu();
    });
    if (levelLog) levelLog->Finish();
    if (options->summary) std::printf("%s\n", summary.Json(app.Stats()).c_str());
    return code;
}
