#include "app/BalanceReport.h"

#include "app/LevelLog.h"
#include "platform/core/Log.h"
#include "platform/ui/detail/FontLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace moo {
namespace fs = std::filesystem;
namespace {

struct Child {
    pid_t pid = 0;
    unsigned long long seed = 0;
};

/// Starts one run of the program; pid 0 when it could not be started. No shell is involved, so
/// the folder's name is never read as a command.
Child Start(const fs::path& program, const fs::path& runs, unsigned long long seed, int lastLevel) {
    const fs::path data = runs / fmt::format("seed-{}", seed);
    std::error_code ec;
    fs::remove_all(data, ec);  // every run starts from a first start
    fs::create_directories(data, ec);
    // A run that stalls (a level that never ends) is stopped once it has played five minutes for every
    // level of its range; the report then tells that it stopped short.
    const long frameCap = static_cast<long>(lastLevel) * 5 * 60 * 60;
    std::vector<std::string> args = {program.string(), "--headless",
                                     "--no-draw",      "--autoplay",
                                     "--levels",       std::to_string(lastLevel),
                                     "--seed",         std::to_string(seed),
                                     "--frames",       std::to_string(frameCap),
                                     "--data-dir",     data.string(),
                                     "--level-log",    (runs / fmt::format("seed-{}.csv", seed)).string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The runs' own output would interleave; each run's log is in its data folder.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Child child{0, seed};
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) child.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

void Fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 colour) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, colour);
}

// A straight line of square dots, thick enough to read.
void Line(SDL_Surface* s, int x0, int y0, int x1, int y1, Uint32 colour) {
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i)
        Fill(s, x0 + (x1 - x0) * i / steps - 1, y0 + (y1 - y0) * i / steps - 1, 3, 3, colour);
}

void Label(SDL_Surface* s, const std::string& text, int x, int y, SDL_Color colour, bool rightAligned = false) {
    TTF_Font* font = detail::FontLibrary::Instance().Get(false, 14);
    if (font == nullptr) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (rendered == nullptr) return;
    SDL_Rect at{rightAligned ? x - rendered->w : x, y - rendered->h / 2, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, s, &at);
    SDL_FreeSurface(rendered);
}

}  // namespace

int BalanceReport::Run(const fs::path& program, const fs::path& folder, int firstLevel, int lastLevel, int seeds) {
    const fs::path runs = folder / "runs";
    std::error_code ec;
    fs::create_directories(runs, ec);
    if (ec) {
        std::fprintf(stderr, "moo-barrage: %s cannot be made: %s\n", runs.c_str(), ec.message().c_str());
        return 1;
    }
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (seeds <= 0) seeds = std::clamp(cores, 4, 16);
    std::printf("balance report: levels %d-%d, %d runs, %d at once\n", firstLevel, lastLevel, seeds,
                std::min(cores, seeds));
    std::fflush(stdout);

    std::vector<Child> running;
    std::vector<Row> rows;
    int failed = 0;
    int stoppedShort = 0;
    unsigned long long next = 1;
    auto collect = [&](const Child& child, int status) {
        const fs::path log = runs / fmt::format("seed-{}.csv", child.seed);
        const std::vector<Row> got = ReadRows(log);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failed;
            std::fprintf(stderr,
                         "moo-barrage: the run with seed %llu ended badly (status %d; see its moo-barrage.log); its "
                         "rows are kept\n",
                         child.seed, status);
        } else if (const int reached = got.empty() ? 0 : got.back().level; reached < lastLevel) {
            // Otherwise only the missing runs of the levels after it would show the stall.
            ++stoppedShort;
            std::fprintf(
                stderr,
                "moo-barrage: the run with seed %llu stopped after level %d of %d: level %d never ended (see %s)\n",
                child.seed, reached, lastLevel, reached + 1, log.c_str());
        }
        rows.insert(rows.end(), got.begin(), got.end());
    };
    while (next <= static_cast<unsigned long long>(seeds) || !running.empty()) {
        while (next <= static_cast<unsigned long long>(seeds) && static_cast<int>(running.size()) < cores) {
            const Child child = Start(program, runs, next, lastLevel);
            if (child.pid == 0) {
                ++failed;
                std::fprintf(stderr, "moo-barrage: the run with seed %llu cannot be started\n", next);
            } else {
                running.push_back(child);
            }
            ++next;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        const auto it = std::find_if(running.begin(), running.end(), [done](const Child& c) { return c.pid == done; });
        if (it == running.end()) continue;
        collect(*it, status);
        running.erase(it);
    }

    const std::vector<Level> levels = Summarise(rows, firstLevel, lastLevel);
    const bool written = WriteCsv(folder / "balance.csv", levels) && WriteChart(folder / "balance.png", levels);
    std::printf("balance report: %zu levels played, %d runs failed, %d stopped short; %s and %s\n", rows.size(), failed,
                stoppedShort, (folder / "balance.csv").c_str(), (folder / "balance.png").c_str());
    return rows.empty() || !written ? 1 : 0;
}

std::vector<BalanceReport::Row> BalanceReport::ReadRows(const fs::path& file) {
    std::vector<Row> rows;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line == LevelLog::Header()) continue;
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        Row r;
        int won = 0;
        if (fields >> r.level >> r.seed >> won >> r.seconds >> r.coins >> r.gems >> r.damageLevel >> r.rateLevel) {
            r.won = won != 0;
            fields >> r.residentMb;
            rows.push_back(r);
        }
    }
    return rows;
}

std::vector<BalanceReport::Level> BalanceReport::Summarise(const std::vector<Row>& rows, int firstLevel,
                                                           int lastLevel) {
    std::vector<Level> levels;
    for (int l = firstLevel; l <= lastLevel; ++l) {
        Level out;
        out.level = l;
        int wins = 0;
        for (const Row& r : rows) {
            if (r.level != l) continue;
            ++out.runs;
            out.coins += r.coins;
            out.gems += r.gems;
            out.damageLevel += r.damageLevel;
            out.rateLevel += r.rateLevel;
            if (r.won) {
                ++wins;
                out.secondsToClear += r.seconds;
            }
        }
        if (out.runs > 0) {
            const double n = out.runs;
            out.winRate = wins / n;
            out.coins /= n;
            out.gems /= n;
            out.damageLevel /= n;
            out.rateLevel /= n;
        }
        if (wins > 0) out.secondsToClear /= wins;
        levels.push_back(out);
    }
    return levels;
}

bool BalanceReport::WriteCsv(const fs::path& file, const std::vector<Level>& levels) {
    std::ofstream out(file);
    out << "level,runs,win_rate,seconds_to_clear,coins,gems,damage_level,rate_level\n";
    for (const Level& l : levels)
        out << fmt::format("{},{},{:.3f},{:.1f},{:.1f},{:.1f},{:.2f},{:.2f}\n", l.level, l.runs, l.winRate,
                           l.secondsToClear, l.coins, l.gems, l.damageLevel, l.rateLevel);
    out.flush();
    if (!out) std::fprintf(stderr, "moo-barrage: %s cannot be written\n", file.c_str());
    return static_cast<bool>(out);
}

bool BalanceReport::WriteChart(const fs::path& file, const std::vector<Level>& levels) {
    constexpr int Width = 1200;
    constexpr int Height = 600;
    constexpr int Left = 70;
    constexpr int Right = 70;
    constexpr int Top = 50;
    constexpr int Bottom = 60;
    SDL_Surface* chart = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    if (chart == nullptr || levels.empty()) {
        if (chart) SDL_FreeSurface(chart);
        std::fprintf(stderr, "moo-barrage: the chart cannot be drawn: %s\n", SDL_GetError());
        return false;
    }
    const bool fonts = TTF_WasInit() > 0 || TTF_Init() == 0;
    const auto rgb = [chart](Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGB(chart->format, r, g, b); };
    const SDL_Color ink{40, 40, 40, 255};
    const SDL_Color winInk{60, 150, 80, 255};
    const SDL_Color timeInk{200, 90, 40, 255};
    Fill(chart, 0, 0, Width, Height, rgb(255, 255, 255));

    const int plotW = Width - Left - Right;
    const int plotH = Height - Top - Bottom;
    double longest = 1.0;
    for (const Level& l : levels) longest = std::max(longest, l.secondsToClear);
    longest = std::ceil(longest / 30.0) * 30.0;
    for (int i = 0; i <= 4; ++i) {
        const int y = Top + plotH - plotH * i / 4;
        Fill(chart, Left, y, plotW, 1, rgb(220, 220, 220));
        Label(chart, fmt::format("{}%", i * 25), Left - 8, y, winInk, true);
        Label(chart, fmt::format("{:.0f} s", longest * i / 4), Width - Right + 8, y, timeInk);
    }
    const int slot = std::max(1, plotW / static_cast<int>(levels.size()));
    const int bar = std::max(1, slot * 2 / 3);
    int lastX = -1;
    int lastY = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        const int x = Left + static_cast<int>(i) * slot;
        const int h = static_cast<int>(plotH * l.winRate);
        Fill(chart, x + (slot - bar) / 2, Top + plotH - h, bar, h, rgb(120, 200, 140));
        if (l.level % 5 == 0 || levels.size() <= 20)
            Label(chart, std::to_string(l.level), x + slot / 2 - 6, Top + plotH + 14, ink);
        if (l.secondsToClear <= 0.0) continue;  // never cleared: no time to draw
        const int cx = x + slot / 2;
        const int cy = Top + plotH - static_cast<int>(plotH * l.secondsToClear / longest);
        if (lastX >= 0) Line(chart, lastX, lastY, cx, cy, rgb(200, 90, 40));
        Fill(chart, cx - 3, cy - 3, 7, 7, rgb(200, 90, 40));
        lastX = cx;
        lastY = cy;
    }
    Fill(chart, Left, Top + plotH, plotW, 2, rgb(40, 40, 40));
    if (fonts) {
        Label(chart, "Win rate (bars) and time to clear (line) by level", Left, Top / 2, ink);
        Label(chart, "level", Left + plotW / 2, Height - Bottom / 3, ink);
    }
    const bool saved = IMG_SavePNG(chart, file.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "moo-barrage: %s cannot be written: %s\n", file.c_str(), IMG_GetError());
    SDL_FreeSurface(chart);
    return saved;
}

}  // namespace moo
