/*
 * Plays the game many times in child processes and turns the rows they log into balance tables, a
 * text summary and a chart. Run queues a job for every seed and chosen kind, keeps a bounded
 * number of processes going and reads a job's CSV log once its process has ended. The rows are
 * pooled by kind; Summarise and SummariseEndless reduce them to figures per level, which the
 * writers then turn into text, CSV and pixels. Parent and children share no memory, just the files
 * under the runs folder, so old logs can be summarised again without playing. The list of levels
 * has to stay in order and without gaps, because neighbours are found by index.
 */
#include "app/BalanceReport.h"

#include "app/LevelLog.h"
#include "platform/ui/detail/FontLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program. Start hands it to posix_spawn so that a run
// inherits this process's environment.
extern char** environ;

namespace moo {
namespace fs = std::filesystem;
namespace {

using Clock = std::chrono::steady_clock;

/// Endless opens at this Normal level; its runs play the Normal levels before it first.
constexpr int EndlessOpensAt = 100;
/// Boss levels come every this many levels.
constexpr int StageLength = 10;
/// The win rate a level may fall below its neighbours' before it is marked.
constexpr double DipPoints = 0.20;
/// Stops a level band begins at; after the last, one every 50 levels.
constexpr int BandStarts[] = {1, 10, 50, 100, 150, 201};

// These words become part of the names of a run's log and data folder, so after a change here the
// logs left by earlier runs are no longer found.
const char* KindName(BalanceReport::EKind kind) {
    switch (kind) {
        case BalanceReport::EKind::Pass:
            return "pass";
        case BalanceReport::EKind::Real:
            return "real";
        case BalanceReport::EKind::Endless:
            return "endless";
    }
    // Reached just by a value outside the enumerators above.
    return "pass";
}

// One child process: what it plays and, once started, its pid and start time. Kind and seed alone
// name its log (Real with seed 3 gives real-seed-3.csv), so two jobs with the same pair would
// write to the same files.
struct Job {
    BalanceReport::EKind kind = BalanceReport::EKind::Pass;
    unsigned long long seed = 0;
    pid_t pid = 0;
    Clock::time_point started;
    bool timedOut = false;
    fs::path Log(const fs::path& runs) const { return runs / fmt::format("{}-seed-{}.csv", KindName(kind), seed); }
};

/// Starts one run of the program; pid 0 when it could not be started. No shell is involved, so
/// the folder's name is never read as a command.
pid_t Start(const BalanceReport::Options& options, const fs::path& runs, const Job& job) {
    const fs::path data = runs / fmt::format("{}-seed-{}", KindName(job.kind), job.seed);
    std::error_code ec;
    fs::remove_all(data, ec);  // every run starts from a first start
    fs::create_directories(data, ec);
    // A run that stalls (a level that never ends) is stopped once it has played five minutes for every
    // level it is to play, three tries each with real losses; the report then tells that it stopped short.
    const bool endless = job.kind == BalanceReport::EKind::Endless;
    // An Endless job is given 30 levels for every endless run on top of those that open the mode:
    // with 2 endless runs, 100 + 60 = 160 levels.
    const long levels = endless ? EndlessOpensAt + 30L * options.endlessRuns : options.lastLevel;
    // Five minutes are 5 * 60 * 60 = 18000 frames at 60 frames a second. For 100 levels that makes
    // 1,800,000 frames with losses passed and 5,400,000 with real losses.
    const long frameCap = levels * 5 * 60 * 60 * (job.kind == BalanceReport::EKind::Pass ? 1 : 3);
    std::vector<std::string> args = {options.program.string(), "--headless", "--no-draw", "--autoplay", "--seed",
                                     std::to_string(job.seed), "--frames", std::to_string(frameCap), "--data-dir",
                                     data.string(), "--level-log", job.Log(runs).string(), "--losses",
                                     // Endless is reached as a player reaches it: by winning every level before.
                                     job.kind == BalanceReport::EKind::Pass ? "pass" : "real"};
    // The kinds are bounded in different ways: an Endless job by its number of endless runs, the
    // others by the last level of the report.
    if (endless) {
        for (const char* a : {"--autoplay-mode", "endless", "--endless-runs"}) args.emplace_back(a);
        args.push_back(std::to_string(options.endlessRuns));
    } else {
        args.emplace_back("--until-level");
        args.push_back(std::to_string(options.lastLevel));
    }
    // The pointers lead into the strings of args, so args has to be complete before this loop and
    // outlive the spawn; adding to it later could move the strings. The null pointer at the end is
    // how the child's argument list is terminated.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The redirections are carried out in the child, so this process keeps its own output. The
    // actions have to be destroyed again whether or not the spawn succeeds.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The runs' own output would interleave; each run's log is in its data folder.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than -1, and after a failure the pid is
    // unspecified, so it is set back to the 0 that Run tests for. The program is taken as a path
    // and not searched for in PATH.
    if (posix_spawn(&pid, options.program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Adds up value(item) and divides by the number of items. An empty list gives 0 instead of a
// division by zero, so callers may pass the tries of something that was never played.
template <class T, class F>
double MeanOf(const std::vector<T>& items, F value) {
    if (items.empty()) return 0.0;
    double sum = 0.0;
    for (const T& item : items) sum += value(item);
    return sum / static_cast<double>(items.size());
}

std::string BandName(int first, int last) { return fmt::format("{}-{}", first, last); }

/// The band a level is in: its first and last level.
std::pair<int, int> BandOf(int level) {
    // Walks the starts until one lies beyond the level. For level 37 first becomes 1, then 10, and
    // 50 stops the loop, which gives 10 to 49. Levels count from 1; a 0 would give the empty band
    // 1 to 0.
    int first = 1;
    int next = 0;
    for (const int start : BandStarts) {
        if (start > level) {
            next = start;
            break;
        }
        first = start;
    }
    // No start lay beyond the level, so it is at or past the last one and the bands go on in steps
    // of 50. Integer division finds the step: for level 263, 201 + 62 / 50 * 50 = 251, so the band
    // is 251 to 300.
    if (next == 0) {
        first = BandStarts[std::size(BandStarts) - 1] + (level - BandStarts[std::size(BandStarts) - 1]) / 50 * 50;
        next = first + 50;
    }
    return {first, next - 1};
}

// Overwrites the pixels without blending, so whatever is filled later covers what was there; the
// order of the calls in WriteChart is the order of the layers. SDL cuts off what reaches past the
// surface. The colour has to be mapped to the surface's pixel format already.
void Fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 colour) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, colour);
}

// A straight line of square dots, thick enough to read.
void Line(SDL_Surface* s, int x0, int y0, int x1, int y1, Uint32 colour, int thickness = 3) {
    // The longer of the two distances sets the number of steps, so neighbouring dots are at most a
    // pixel apart and leave no gap. From (0,0) to (4,2) there are 4 steps, with y at 0, 0, 1, 1,
    // 2. The minimum of 1 avoids dividing by zero when both ends are the same point.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i)
        Fill(s, x0 + (x1 - x0) * i / steps - thickness / 2, y0 + (y1 - y0) * i / steps - thickness / 2, thickness,
             thickness, colour);
}

// The text is centred on y, and x is its left edge, or its right edge when rightAligned: a text 20
// pixels high at y 100 starts at 90. Without a font or a rendered text nothing is drawn. The
// rendered surface belongs to this function and is freed after the copy; the font stays with the
// library.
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

// Plays or rereads the runs, then writes the results. Gives 1 when the runs folder cannot be made,
// when there is not a single row, or when one of the CSV files or the chart was not written. Runs
// that failed or stopped short are counted and reported, but do not change the result by
// themselves.
int BalanceReport::Run(const Options& options) {
    const fs::path runs = options.folder / "runs";
    std::error_code ec;
    fs::create_directories(runs, ec);
    if (ec) {
        std::fprintf(stderr, "moo-barrage: %s cannot be made: %s\n", runs.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<Job> queue;
    // Seeds count from 1, and one is used even when options.seeds is 0. With 2 seeds and both pass
    // and real chosen, the queue is pass 1, real 1, pass 2, real 2.
    for (unsigned long long seed = 1; seed <= static_cast<unsigned long long>(std::max(1, options.seeds)); ++seed) {
        if (options.pass) queue.push_back(Job{EKind::Pass, seed, 0, {}, false});
        if (options.real) queue.push_back(Job{EKind::Real, seed, 0, {}, false});
        if (options.endlessRuns > 0) queue.push_back(Job{EKind::Endless, seed, 0, {}, false});
    }
    // All the cores would be faster, but other work shares the machine.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The smallest of the three limits counts: 16 cores, parallel 4 and 6 jobs give 4 at once. The
    // outer maximum covers a parallel of 0 and an empty queue; with 0 places the loop below would
    // stop before it started a job.
    const int atOnce = std::max(1, std::min({cores, options.parallel, static_cast<int>(queue.size())}));
    std::printf("balance report: levels %d-%d, %d seeds (%s%s%s), %zu runs, %d at once\n", options.firstLevel,
                options.lastLevel, options.seeds, options.pass ? "losses passed " : "",
                options.real ? "real losses " : "", options.endlessRuns > 0 ? "endless" : "", queue.size(), atOnce);
    // Output to a file or pipe is held in a buffer, so without this the heading might not show
    // until long after the runs began.
    std::fflush(stdout);
    std::map<EKind, std::vector<Row>> rows;
    std::size_t next = 0;
    // The queue still decides which logs are read, so the kinds and the number of seeds matter
    // here too. A log that does not exist adds no rows.
    if (options.fromRuns) {
        // The rows the runs left before; nothing is played.
        for (const Job& job : queue) {
            const std::vector<Row> got = ReadRows(job.Log(runs));
            rows[job.kind].insert(rows[job.kind].end(), got.begin(), got.end());
        }
        // Marks the queue as used up; as nothing is running either, the loop that starts and
        // awaits processes is not entered.
        next = queue.size();
    }

    std::vector<Job> running;
    int failed = 0;
    int stoppedShort = 0;
    // Takes in a run that has ended. The time limit is looked at first, since a run ended by
    // SIGTERM would otherwise count as failed. An Endless run gets no check of how far it came.
    auto collect = [&](const Job& job, int status) {
        const fs::path log = job.Log(runs);
        const std::vector<Row> got = ReadRows(log);
        if (job.timedOut) {
            std::fprintf(stderr, "moo-barrage: the %s run with seed %llu was stopped at its time limit\n",
                         KindName(job.kind), job.seed);
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failed;
            std::fprintf(stderr,
                         "moo-barrage: the %s run with seed %llu ended badly (status %d; see its moo-barrage.log); "
                         "its rows are kept\n",
                         KindName(job.kind), job.seed, status);
        } else if (job.kind != EKind::Endless) {
            // Searched from the back, so this is the last Normal try the log holds. Without one,
            // reached is 0 and last must not be dereferenced; the test below is then false before
            // it gets to last->won, as long as lastLevel is at least 1.
            const auto last = std::find_if(got.rbegin(), got.rend(), [](const Row& r) { return !r.endless; });
            const int reached = last == got.rend() ? 0 : last->level;
            // With losses passed, having played the last level is enough; with real losses it has
            // to be won as well. For lastLevel 50, a log that ends in a lost try of level 50 is
            // finished for Pass and unfinished for Real.
            const bool finished = reached >= options.lastLevel && (job.kind == EKind::Pass || last->won);
            if (!finished) {
                // Otherwise only the missing runs of the levels after it would show the stall.
                ++stoppedShort;
                std::fprintf(stderr, "moo-barrage: the %s run with seed %llu stopped in level %d of %d (see %s)\n",
                             KindName(job.kind), job.seed, job.kind == EKind::Pass ? reached + 1 : reached,
                             options.lastLevel, log.c_str());
            }
        }
        // Done for every outcome, so a run that crashed or was stopped still counts with the tries
        // it had logged.
        std::vector<Row>& kept = rows[job.kind];
        kept.insert(kept.end(), got.begin(), got.end());
    };
    // A duration in minutes that may be a fraction: 0.5 is 30 seconds. With 0 or less there is no
    // limit, because waitpid then blocks and the branch that compares against this value is not
    // reached.
    const auto limit = std::chrono::duration<double, std::ratio<60>>(options.minutes);
    // Each round fills the free places, then waits for one process to end or, under a time limit,
    // looks whether one has. It goes on after the queue is used up until the last process has been
    // collected.
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && static_cast<int>(running.size()) < atOnce) {
            Job job = queue[next++];
            job.pid = Start(options, runs, job);
            job.started = Clock::now();
            if (job.pid == 0) {
                ++failed;
                std::fprintf(stderr, "moo-barrage: the %s run with seed %llu cannot be started\n", KindName(job.kind),
                             job.seed);
            } else {
                running.push_back(job);
            }
        }
        // A job that cannot be started takes no place, so the loop above may use up the queue and
        // leave nothing to wait for.
        if (running.empty()) break;
        int status = 0;
        // With a time limit the runs are looked at twice a second; without, the next to end is waited for.
        const pid_t done = waitpid(-1, &status, options.minutes > 0.0 ? WNOHANG : 0);
        if (done < 0) break;
        // With WNOHANG, 0 means that no child has ended yet.
        if (done == 0) {
            for (Job& job : running)
                if (!job.timedOut && Clock::now() - job.started > limit) {
                    // Its rows are written as they come; it is asked to stop as a player closing the game.
                    job.timedOut = true;
                    // Sent once per job, as timedOut keeps the job out of this branch afterwards.
                    // The job stays in running until waitpid reports its end, so its place is not
                    // given away while it is still closing.
                    kill(job.pid, SIGTERM);
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            continue;
        }
        const auto it = std::find_if(running.begin(), running.end(), [done](const Job& j) { return j.pid == done; });
        // waitpid(-1) reports any child of this process; one that is not in the list was not
        // started by this loop and is passed over.
        if (it == running.end()) continue;
        collect(*it, status);
        // Comes after collect, which reads the job through this iterator.
        running.erase(it);
    }

    const std::vector<Level> levels =
        Summarise(rows[EKind::Pass], rows[EKind::Real], options.firstLevel, options.lastLevel);
    const Endless endless = SummariseEndless(rows[EKind::Endless]);
    const std::string summary = SummaryText(levels, endless, rows[EKind::Real]);
    std::ofstream(options.folder / "summary.txt") << summary;
    // The chain stops at the first writer that fails, so the files after it are not written in
    // this call. The summary is printed either way.
    const bool written = WriteCsv(options.folder / "balance.csv", levels) &&
                         WriteEndlessCsv(options.folder / "endless.csv", endless) &&
                         WriteCareer(options.folder / "career.csv", rows[EKind::Real]) &&
                         WriteChart(options.folder / "balance.png", levels, endless);
    std::fputs(summary.c_str(), stdout);
    std::size_t played = 0;
    for (const auto& [kind, kept] : rows) played += kept.size();
    std::printf("balance report: %zu tries played, %d runs failed, %d stopped short; written to %s\n", played, failed,
                stoppedShort, options.folder.c_str());
    return played == 0 || !written ? 1 : 0;
}

// Reads back the tries of one log, N for a Normal level and E for an Endless one. The header,
// other lines and rows that lack a field are skipped without a message. A file that cannot be
// opened gives an empty list.
std::vector<BalanceReport::Row> BalanceReport::ReadRows(const fs::path& file) {
    std::vector<Row> rows;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line == LevelLog::Header() || line.size() < 2 || (line[0] != 'N' && line[0] != 'E') || line[1] != ',')
            continue;
        Row r;
        r.endless = line[0] == 'E';
        // Turns the commas into blanks so that the stream can split the fields: "N,12,3" is read
        // as "12 3" after its first two characters are cut off. This relies on no field being
        // empty, since the fields after it would move up one place.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line.substr(2));
        int won = 0;
        // The order here has to be the column order of the log. All 18 fields must convert, or the
        // row is dropped.
        if (fields >> r.level >> r.seed >> r.attempt >> won >> r.seconds >> r.coins >> r.gems >> r.coinsSpent >>
            r.gemsSpent >> r.damageLevel >> r.rateLevel >> r.dps >> r.waveHp >> r.firstOrb >> r.mostOrbs >> r.revives >>
            r.clock >> r.residentMb) {
            r.won = won != 0;
            rows.push_back(r);
        }
    }
    return rows;
}

BalanceReport::Share BalanceReport::Wilson(int hits, int of) {
    Share s;
    s.hits = hits;
    s.of = of;
    if (of <= 0) return s;
    constexpr double z = 1.96;
    const double n = of;
    const double p = hits / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    s.rate = p;
    // In exact arithmetic the interval lies within 0 and 1; the limits catch what rounding adds.
    s.low = std::max(0.0, centre - half);
    s.high = std::min(1.0, centre + half);
    return s;
}

// Gives one entry for every level from firstLevel to lastLevel, also for those nobody played, so
// that index i is level firstLevel + i. The dip test below and the boss comparison in SummaryText
// depend on that. The rows with losses passed are averaged over tries; those with real losses are
// first grouped by seed, because there a seed may try a level more than once.
std::vector<BalanceReport::Level> BalanceReport::Summarise(const std::vector<Row>& passRows,
                                                           const std::vector<Row>& realRows, int firstLevel,
                                                           int lastLevel) {
    std::vector<Level> levels;
    for (int l = firstLevel; l <= lastLevel; ++l) {
        Level out;
        out.level = l;
        // Points into passRows, which must not change while these are in use.
        std::vector<const Row*> tries;
        for (const Row& r : passRows)
            if (!r.endless && r.level == l) tries.push_back(&r);
        int wins = 0;
        int cleanWins = 0;
        int winsTimed = 0;
        for (const Row* r : tries) {
            out.coins += r->coins;
            out.gems += r->gems;
            out.coinsSpent += r->coinsSpent;
            out.gemsSpent += r->gemsSpent;
            out.damageLevel += r->damageLevel;
            out.rateLevel += r->rateLevel;
            out.dps += r->dps;
            out.waveHp += static_cast<double>(r->waveHp);
            // A negative time counts as 0, so that it cannot pull the mean down.
            out.firstOrb += std::max(0.0, r->firstOrb);
            out.mostOrbs += r->mostOrbs;
            if (r->won && r->revives == 0) ++cleanWins;
            if (r->won) {
                ++wins;
                ++winsTimed;
                out.secondsToClear += r->seconds;
            }
        }
        out.runs = static_cast<int>(tries.size());
        if (out.runs > 0) {
            const double n = out.runs;
            // Turns the sums into means in place. A new field that is summed above has to be
            // listed here too; secondsToClear is missing because lost tries add nothing to it.
            for (double* mean : {&out.coins, &out.gems, &out.coinsSpent, &out.gemsSpent, &out.damageLevel,
                                 &out.rateLevel, &out.dps, &out.waveHp, &out.firstOrb, &out.mostOrbs})
                *mean /= n;
        }
        // Divided by the wins alone: tries of 40 s won, 60 s won and 20 s lost give 50 s.
        if (winsTimed > 0) out.secondsToClear /= winsTimed;
        out.win = Wilson(wins, out.runs);
        out.cleanWin = Wilson(cleanWins, out.runs);

        // Real losses: every seed's tries of the level, in order.
        std::map<unsigned long long, std::vector<const Row*>> bySeed;
        for (const Row& r : realRows)
            if (!r.endless && r.level == l) bySeed[r.seed].push_back(&r);
        int firstWins = 0;
        int firstCleanWins = 0;
        int cleared = 0;
        double triesSum = 0.0;
        double secondsSum = 0.0;
        double clearSum = 0.0;
        double coinsSum = 0.0;
        for (const auto& [seed, own] : bySeed) {
            // A seed enters the map together with its first row, so its list is never empty and
            // front() is its first try.
            if (own.front()->won) ++firstWins;
            if (own.front()->won && own.front()->revives == 0) ++firstCleanWins;
            const auto win = std::find_if(own.begin(), own.end(), [](const Row* r) { return r->won; });
            // A seed that never won the level still counts in realRuns, and so lowers the
            // first-try rates, but is left out of the means below.
            if (win == own.end()) continue;
            ++cleared;
            // Counts the winning try as well. For tries of 50 s lost, 70 s lost and 90 s won this
            // adds 3 tries, 210 s spent and 90 s for the win; anything logged after the win is
            // ignored.
            triesSum += static_cast<double>(win - own.begin() + 1);
            for (auto t = own.begin(); t <= win; ++t) {
                secondsSum += (*t)->seconds;
                coinsSum += (*t)->coins;
            }
            clearSum += (*win)->seconds;
        }
        out.realRuns = static_cast<int>(bySeed.size());
        out.firstTry = Wilson(firstWins, out.realRuns);
        out.firstTryClean = Wilson(firstCleanWins, out.realRuns);
        // These are means over the seeds that cleared the level, not over all that tried it.
        if (cleared > 0) {
            out.tries = triesSum / cleared;
            out.realSeconds = secondsSum / cleared;
            out.realClearSeconds = clearSum / cleared;
            out.realCoins = coinsSum / cleared;
        }
        levels.push_back(out);
    }
    // A dip: more than the allowed points below the mean of up to two levels on each side.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A pass of its own, since the win rates on both sides have to be known first. A level
        // without runs has no rate to judge.
        if (levels[i].runs == 0) continue;
        double sum = 0.0;
        int count = 0;
        for (int d : {-2, -1, 1, 2}) {
            // Signed, so that level 0 of the list with d = -2 gives -2 and is rejected; an
            // unsigned index would wrap round to a huge one.
            const long j = static_cast<long>(i) + d;
            if (j < 0 || j >= static_cast<long>(levels.size()) || levels[static_cast<std::size_t>(j)].runs == 0)
                continue;
            sum += levels[static_cast<std::size_t>(j)].win.rate;
            ++count;
        }
        // With 0.90, 0.80, 0.90 and 1.00 beside it the mean is 0.90, and a rate below 0.70 is a
        // dip. Neighbours without runs are left out, and with none at all there is no dip.
        levels[i].dip = count > 0 && levels[i].win.rate < sum / count - DipPoints;
    }
    return levels;
}

// Turns the rows of the Endless jobs into the level each run reached and the figures per Endless
// level. The Normal rows that lead up to the mode are used just for the upgrade levels a run
// brings along.
BalanceReport::Endless BalanceReport::SummariseEndless(const std::vector<Row>& endlessRows) {
    Endless e;
    std::map<int, std::vector<const Row*>> byLevel;
    std::vector<const Row*> normalAtOpening;
    // A run of a seed ends with its lost level; the next row of that seed begins another run.
    std::map<unsigned long long, int> lastOfSeed;
    for (const Row& r : endlessRows) {
        if (!r.endless) {
            // Level 99 is the last one before Endless opens, so its tries show the damage and
            // fire-rate levels at the opening.
            if (r.level == EndlessOpensAt - 1) normalAtOpening.push_back(&r);
            continue;
        }
        byLevel[r.level].push_back(&r);
        if (!r.won) e.reached.push_back(r.level);
        // A loss has already been entered in reached, so it resets the seed to 0. A seed that wins
        // 1 and 2, loses 3, then wins 1 and 2 again and stops adds 3 for the loss and, after the
        // loop, 2 + 1 = 3 for the unfinished run.
        lastOfSeed[r.seed] = r.won ? r.level : 0;
    }
    // A run stopped while still winning got at least as far as its last level.
    for (const auto& [seed, level] : lastOfSeed)
        if (level > 0) e.reached.push_back(level + 1);
    e.meanReached = MeanOf(e.reached, [](int l) { return static_cast<double>(l); });
    e.normalDamageLevel = MeanOf(normalAtOpening, [](const Row* r) { return static_cast<double>(r->damageLevel); });
    e.normalRateLevel = MeanOf(normalAtOpening, [](const Row* r) { return static_cast<double>(r->rateLevel); });
    // The map is sorted by level, so the list comes out in rising order; WriteChart takes its last
    // entry as the highest level.
    for (const auto& [level, tries] : byLevel) {
        EndlessLevel out;
        out.level = level;
        out.runs = static_cast<int>(tries.size());
        const auto wins =
            static_cast<int>(std::count_if(tries.begin(), tries.end(), [](const Row* r) { return r->won; }));
        out.cleared = Wilson(wins, out.runs);
        // The time to clear is averaged over won tries; dps and waveHp are averaged over all tries
        // of the level.
        std::vector<const Row*> won;
        std::copy_if(tries.begin(), tries.end(), std::back_inserter(won), [](const Row* r) { return r->won; });
        out.secondsToClear = MeanOf(won, [](const Row* r) { return r->seconds; });
        out.dps = MeanOf(tries, [](const Row* r) { return r->dps; });
        out.waveHp = MeanOf(tries, [](const Row* r) { return static_cast<double>(r->waveHp); });
        e.levels.push_back(out);
    }
    return e;
}

// Writes a row for every level of the list, played or not. The names in the header and the values
// in the format have to keep the same order. One column is derived here: hp_seconds is waveHp over
// dps, so 6000 at 200 a second gives 30.0, and 0 stands where dps is 0.
bool BalanceReport::WriteCsv(const fs::path& file, const std::vector<Level>& levels) {
    std::ofstream out(file);
    out << "level,runs,win_rate,win_low,win_high,won_without_revive,seconds_to_clear,coins,gems,coins_spent,"
           "gems_spent,damage_level,rate_level,dps,wave_hp,hp_seconds,first_orb,most_orbs,real_runs,"
           "first_try_win_rate,first_try_low,first_try_high,first_try_without_revive,tries,real_seconds,real_clear_"
           "seconds,dip\n";
    for (const Level& l : levels)
        out << fmt::format(
            "{},{},{:.3f},{:.3f},{:.3f},{:.3f},{:.1f},{:.1f},{:.1f},{:.1f},{:.1f},{:.2f},{:.2f},{:.1f},"
            "{:.0f},{:.1f},{:.1f},{:.1f},{},{:.3f},{:.3f},{:.3f},{:.3f},{:.2f},{:.1f},{:.1f},{}\n",
            l.level, l.runs, l.win.rate, l.win.low, l.win.high, l.cleanWin.rate, l.secondsToClear, l.coins, l.gems,
            l.coinsSpent, l.gemsSpent, l.damageLevel, l.rateLevel, l.dps, l.waveHp,
            l.dps > 0.0 ? l.waveHp / l.dps : 0.0, l.firstOrb, l.mostOrbs, l.realRuns, l.firstTry.rate, l.firstTry.low,
            l.firstTry.high, l.firstTryClean.rate, l.tries, l.realSeconds, l.realClearSeconds, l.dip ? 1 : 0);
    // What is written sits in a buffer first, so a full disk may show up just now; the state of
    // the stream is tested after the flush.
    out.flush();
    if (!out) std::fprintf(stderr, "moo-barrage: %s cannot be written\n", file.c_str());
    return static_cast<bool>(out);
}

// Holds the Endless levels that at least one run played. The runs column shows how many tries a
// rate rests on.
bool BalanceReport::WriteEndlessCsv(const fs::path& file, const Endless& endless) {
    std::ofstream out(file);
    out << "endless_level,runs,cleared_rate,cleared_low,cleared_high,seconds_to_clear,dps,wave_hp\n";
    for (const EndlessLevel& l : endless.levels)
        out << fmt::format("{},{},{:.3f},{:.3f},{:.3f},{:.1f},{:.1f},{:.0f}\n", l.level, l.runs, l.cleared.rate,
                           l.cleared.low, l.cleared.high, l.secondsToClear, l.dps, l.waveHp);
    out.flush();
    if (!out) std::fprintf(stderr, "moo-barrage: %s cannot be written\n", file.c_str());
    return static_cast<bool>(out);
}

namespace {

// The header of career.csv spells these four levels out, so a change here needs the same change
// there.
constexpr int CareerLevels[] = {10, 50, 100, 200};

/// Per seed of the real-loss rows: the clock at which each career level was first reached (-1: not).
std::map<unsigned long long, std::vector<double>> CareerTimes(const std::vector<BalanceReport::Row>& realRows) {
    std::map<unsigned long long, std::vector<double>> times;
    for (const BalanceReport::Row& r : realRows) {
        // The entry is made before the row is judged, so a seed that reached none of the career
        // levels still counts as a run, with -1 in every place.
        auto& seed = times.try_emplace(r.seed, std::size(CareerLevels), -1.0).first->second;
        if (r.endless || !r.won) continue;
        // Level L is reached when level L-1 is won.
        for (std::size_t i = 0; i < std::size(CareerLevels); ++i)
            if (r.level == CareerLevels[i] - 1 && seed[i] < 0.0) seed[i] = r.clock;
    }
    return times;
}

}  // namespace

// One row per seed. A level that was not reached leaves its field empty: reaching level 10 after
// 300 s and none of the later ones writes ",5.0,,,". The last two columns hold the seed's highest
// Normal level and its greatest clock, taken as maxima rather than from the last row.
bool BalanceReport::WriteCareer(const fs::path& file, const std::vector<Row>& realRows) {
    std::ofstream out(file);
    out << "seed,minutes_to_10,minutes_to_50,minutes_to_100,minutes_to_200,last_level,minutes_played\n";
    std::map<unsigned long long, std::pair<int, double>> last;
    for (const Row& r : realRows)
        if (!r.endless) last[r.seed] = {std::max(last[r.seed].first, r.level), std::max(last[r.seed].second, r.clock)};
    for (const auto& [seed, times] : CareerTimes(realRows)) {
        out << seed;
        for (const double t : times) out << (t < 0.0 ? std::string(",") : fmt::format(",{:.1f}", t / 60.0));
        out << fmt::format(",{},{:.1f}\n", last[seed].first, last[seed].second / 60.0);
    }
    out.flush();
    if (!out) std::fprintf(stderr, "moo-barrage: %s cannot be written\n", file.c_str());
    return static_cast<bool>(out);
}

namespace {
bool ByRealClear(const BalanceReport::Level* a, const BalanceReport::Level* b) {
    return a->realClearSeconds < b->realClearSeconds;
}
}  // namespace

// Builds the text that Run both prints and saves. The headings for bands, bosses and dips are
// there whatever was played; the parts on Endless and the career appear when there are rows for
// them.
std::string BalanceReport::SummaryText(const std::vector<Level>& levels, const Endless& endless,
                                       const std::vector<Row>& realRows) {
    std::string text =
        "Bands (losses passed: first-try win rate, time to clear; real losses: first-try win rate, "
        "tries to clear, time spent to clear)\n";
    // Keyed by the first level of the band, so the bands print in order. Levels without runs are
    // kept out, where they would pull the means towards 0. A band exists just when it holds a
    // level, so the results of min_element and max_element below can be dereferenced.
    std::map<int, std::vector<const Level*>> bands;
    for (const Level& l : levels)
        if (l.runs > 0 || l.realRuns > 0) bands[BandOf(l.level).first].push_back(&l);
    for (const auto& [first, band] : bands) {
        const auto [from, to] = BandOf(first);
        const auto minWin = std::min_element(band.begin(), band.end(),
                                             [](const Level* a, const Level* b) { return a->win.rate < b->win.rate; });
        const auto longest = std::max_element(band.begin(), band.end(), [](const Level* a, const Level* b) {
            return a->secondsToClear < b->secondsToClear;
        });
        const auto shortest = std::min_element(band.begin(), band.end(), [](const Level* a, const Level* b) {
            return a->secondsToClear < b->secondsToClear;
        });
        // Each kind of run only where it played the band.
        std::string line = fmt::format("  {:>9}:", BandName(from, to));
        // The means are taken over levels, not tries: a level won in 90% of 10 runs and one won in
        // 50% of 2 runs give 70%.
        if (std::any_of(band.begin(), band.end(), [](const Level* l) { return l->runs > 0; }))
            line += fmt::format(
                " win {:5.1f}% (lowest {:.0f}% at {}; {:.0f}% without a revive), clear {:5.1f} s ({:.0f}-{:.0f} s), "
                "first orb {:.1f} s, {:.1f} orbs at most;",
                100.0 * MeanOf(band, [](const Level* l) { return l->win.rate; }), 100.0 * (*minWin)->win.rate,
                (*minWin)->level, 100.0 * MeanOf(band, [](const Level* l) { return l->cleanWin.rate; }),
                MeanOf(band, [](const Level* l) { return l->secondsToClear; }), (*shortest)->secondsToClear,
                (*longest)->secondsToClear, MeanOf(band, [](const Level* l) { return l->firstOrb; }),
                MeanOf(band, [](const Level* l) { return l->mostOrbs; }));
        if (std::any_of(band.begin(), band.end(), [](const Level* l) { return l->realRuns > 0; }))
            line += fmt::format(
                " real: first try {:5.1f}% ({:.0f}% without a revive), clear {:5.1f} s ({:.0f}-{:.0f} s), {:.2f} "
                "tries, "
                "{:5.1f} s",
                100.0 * MeanOf(band, [](const Level* l) { return l->firstTry.rate; }),
                100.0 * MeanOf(band, [](const Level* l) { return l->firstTryClean.rate; }),
                MeanOf(band, [](const Level* l) { return l->realClearSeconds; }),
                (*std::min_element(band.begin(), band.end(), ByRealClear))->realClearSeconds,
                (*std::max_element(band.begin(), band.end(), ByRealClear))->realClearSeconds,
                MeanOf(band, [](const Level* l) { return l->tries; }),
                MeanOf(band, [](const Level* l) { return l->realSeconds; }));
        text += line + "\n";
    }
    text +=
        "Boss levels against the mean of the levels beside them (time to clear, coins gained; with losses "
        "passed, and with real losses)\n";
    // Starts at the second level and stops before the last, as a boss level is compared with both
    // neighbours; in a report on levels 1 to 100, level 100 gets no line. Written as i + 1 < size
    // because size - 1 would wrap round for an empty list.
    for (std::size_t i = 1; i + 1 < levels.size(); ++i) {
        const Level& b = levels[i];
        const Level& before = levels[i - 1];
        const Level& after = levels[i + 1];
        if (b.level % StageLength != 0 || (b.runs == 0 && b.realRuns == 0)) continue;
        // The level's value as a multiple of the mean of its two neighbours: 90 s between levels
        // of 40 s and 50 s gives 2.00x. When both neighbours are 0 the result is 0.
        const auto against = [](double own, double one, double other) {
            const double beside = (one + other) / 2.0;
            return beside > 0.0 ? own / beside : 0.0;
        };
        std::string line = fmt::format("  {:>4}:", b.level);
        if (b.runs > 0)
            line += fmt::format(" {:5.1f} s = {:.2f}x, {:6.0f} coins = {:.2f}x;", b.secondsToClear,
                                against(b.secondsToClear, before.secondsToClear, after.secondsToClear), b.coins,
                                against(b.coins, before.coins, after.coins));
        if (b.realRuns > 0)
            line += fmt::format(" real: {:5.1f} s = {:.2f}x, {:6.0f} coins = {:.2f}x", b.realClearSeconds,
                                against(b.realClearSeconds, before.realClearSeconds, after.realClearSeconds),
                                b.realCoins, against(b.realCoins, before.realCoins, after.realCoins));
        text += line + "\n";
    }
    text += "Dips (win rate more than 20 points below the levels beside it; 95% Wilson interval)\n";
    int dips = 0;
    for (const Level& l : levels)
        if (l.dip) {
            ++dips;
            text += fmt::format("  {:>4}: {:.0f}% [{:.0f}-{:.0f}%] of {}\n", l.level, 100.0 * l.win.rate,
                                100.0 * l.win.low, 100.0 * l.win.high, l.runs);
        }
    if (dips == 0) text += "  none\n";
    // The check also protects the min_element and max_element below, which need at least one run.
    if (!endless.reached.empty())
        text += fmt::format(
            "Endless from Normal level {} (damage level {:.1f}, fire-rate level {:.1f}): {} runs, "
            "mean Endless level reached {:.1f} (lowest {}, highest {})\n",
            EndlessOpensAt, endless.normalDamageLevel, endless.normalRateLevel, endless.reached.size(),
            endless.meanReached, *std::min_element(endless.reached.begin(), endless.reached.end()),
            *std::max_element(endless.reached.begin(), endless.reached.end()));
    const auto career = CareerTimes(realRows);
    if (!career.empty()) {
        text += "Career with real losses: minutes of the game's clock to reach a level (mean of the runs that did)\n";
        for (std::size_t i = 0; i < std::size(CareerLevels); ++i) {
            // Runs that never got to the level are left out, not counted as 0, so the mean has to
            // be read together with the number of runs printed before it.
            std::vector<double> got;
            for (const auto& [seed, times] : career)
                if (times[i] >= 0.0) got.push_back(times[i] / 60.0);
            text += fmt::format("  level {:>3}: {} of {} runs, {:.1f} min\n", CareerLevels[i], got.size(),
                                career.size(), MeanOf(got, [](double t) { return t; }));
        }
    }
    return text;
}

// Draws on a surface in memory, from the back layer to the front, and saves it as a PNG. The upper
// plot gives each Normal level a slot of equal width, with win rates and times on one height; the
// lower one holds the Endless bars. Without a font the chart is still drawn, just without words.
// False when there is nothing to draw on, nothing to draw, or the file was not saved.
bool BalanceReport::WriteChart(const fs::path& file, const std::vector<Level>& levels, const Endless& endless) {
    constexpr int Width = 1200;
    constexpr int Height = 860;
    constexpr int Left = 70;
    constexpr int Right = 70;
    constexpr int Top = 70;
    constexpr int PlotH = 440;
    constexpr int EndlessTop = 610;
    constexpr int EndlessH = 190;
    SDL_Surface* chart = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    // An empty list is refused because the slot width is divided by the number of levels. The
    // surface may exist by then and has to be freed.
    if (chart == nullptr || levels.empty()) {
        if (chart) SDL_FreeSurface(chart);
        std::fprintf(stderr, "moo-barrage: the chart cannot be drawn: %s\n", SDL_GetError());
        return false;
    }
    const bool fonts = TTF_WasInit() > 0 || TTF_Init() == 0;
    // Fill needs colours in the surface's own pixel format, while the text inks below stay plain
    // SDL_Color values, as the font renderer takes them.
    const auto rgb = [chart](Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGB(chart->format, r, g, b); };
    const SDL_Color ink{40, 40, 40, 255};
    const SDL_Color winInk{60, 150, 80, 255};
    const SDL_Color timeInk{200, 90, 40, 255};
    const SDL_Color dipInk{210, 30, 30, 255};
    const SDL_Color realInk{40, 70, 190, 255};
    Fill(chart, 0, 0, Width, Height, rgb(255, 255, 255));

    const int plotW = Width - Left - Right;
    double longest = 120.0;
    // The time of the career's winning try where real losses were played, else that of losses passed.
    const auto clearTime = [](const Level& l) { return l.realRuns > 0 ? l.realClearSeconds : l.secondsToClear; };
    for (const Level& l : levels) longest = std::max(longest, clearTime(l));
    // The time axis ends at a multiple of 30 s and never below 120 s: a longest time of 131 s
    // gives 150 s.
    longest = std::ceil(longest / 30.0) * 30.0;
    // Whole pixels: the 1060 pixels of the plot give 10 per level for 100 levels and 3 for 300,
    // where the last 160 pixels stay empty.
    const int slot = std::max(1, plotW / static_cast<int>(levels.size()));
    const auto slotX = [&](std::size_t i) { return Left + static_cast<int>(i) * slot; };
    // Pixel rows count downwards, so heights are taken off the bottom line at 70 + 440 = 510. At
    // an axis of 120 s, 60 s lands on 510 - 220 = 290, the same row as a win rate of 50%.
    const auto timeY = [&](double s) { return Top + PlotH - static_cast<int>(PlotH * std::min(s, longest) / longest); };
    const auto winY = [&](double rate) { return Top + PlotH - static_cast<int>(PlotH * rate); };

    // The level bands, shaded in turn, and the target band of the time to clear.
    int bandFirst = -1;
    bool shaded = false;
    // Far enough to the left that the first band is sure to get its name.
    int lastBandLabel = -1000;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto [from, to] = BandOf(levels[i].level);
        // True for the first level as well, since no band starts at -1. The shading flips at each
        // new band, so the first one is shaded and the next is plain.
        if (from != bandFirst) {
            bandFirst = from;
            shaded = !shaded;
            // A name only where the one before leaves room for it.
            if (fonts && slotX(i) >= lastBandLabel + 70) {
                Label(chart, BandName(from, to), slotX(i) + 2, Top - 10, ink);
                lastBandLabel = slotX(i);
            }
        }
        if (shaded) Fill(chart, slotX(i), Top, slot, PlotH, rgb(242, 242, 248));
        // The target is 30 to 90 s up to level 100 and at most 120 s after that. The axis reaches
        // at least 120 s, so the band fits in the plot. On a 120 s axis 90 s is row 180 and 30 s
        // is row 400, which makes the fill 220 pixels high.
        const double most = levels[i].level <= 100 ? 90.0 : 120.0;
        const double least = levels[i].level <= 100 ? 30.0 : 0.0;
        Fill(chart, slotX(i), timeY(most), slot, timeY(least) - timeY(most), rgb(255, 232, 210));
    }
    for (int i = 0; i <= 4; ++i) {
        // Five lines serve both scales: on a 120 s axis the middle one reads 50% on the left and
        // 60 s on the right.
        const int y = Top + PlotH - PlotH * i / 4;
        Fill(chart, Left, y, plotW, 1, rgb(215, 215, 215));
        if (fonts) {
            Label(chart, fmt::format("{}%", i * 25), Left - 8, y, winInk, true);
            Label(chart, fmt::format("{:.0f} s", longest * i / 4), Width - Right + 8, y, timeInk);
        }
    }
    // Integer division rounds down to a multiple of 5: 300 levels give 15, 160 give 5. Below 100
    // levels the result is 0, raised to 1 here and to 5 where it is used, while a list of 20
    // levels or fewer has every level labelled.
    const int labelEvery = std::max(1, static_cast<int>(levels.size()) / 20 / 5 * 5);
    // The 95% intervals first, as a band the lines are drawn over.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        // The upper limit has the smaller row, so the fill starts there. The extra pixel keeps an
        // interval of no height visible.
        if (l.runs > 0)
            Fill(chart, slotX(i), winY(l.win.high), slot, winY(l.win.low) - winY(l.win.high) + 1,
                 l.dip ? rgb(245, 170, 170) : rgb(185, 228, 195));
        if (fonts && (l.level % std::max(5, labelEvery) == 0 || levels.size() <= 20))
            Label(chart, std::to_string(l.level), slotX(i) + slot / 2 - 6, Top + PlotH + 14, ink);
    }
    // A line through the levels that have a value; a gap where one has none.
    const auto polyline = [&](auto value, Uint32 colour, int thickness) {
        // -1 stands for no point to join to; real points lie at 70 or further right.
        int lastX = -1;
        int lastY = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::optional<int> y = value(levels[i]);
            const int cx = slotX(i) + slot / 2;
            if (!y) {
                lastX = -1;
                continue;
            }
            if (lastX >= 0) Line(chart, lastX, lastY, cx, *y, colour, thickness);
            // The squares are drawn for up to 132 levels, where a slot has at least 8 pixels; on
            // narrower slots they would run into each other.
            if (slot >= 8) Fill(chart, cx - 2, *y - 2, 5, 5, colour);
            lastX = cx;
            lastY = *y;
        }
    };
    using Y = std::optional<int>;
    // The lines are drawn in this order, so the win rate comes last and lies on top. A time that
    // is not above 0 gives no point, which breaks the line there instead of dropping it to the
    // axis.
    polyline([&](const Level& l) { return clearTime(l) > 0.0 ? Y(timeY(clearTime(l))) : Y(); }, rgb(200, 90, 40), 2);
    polyline([&](const Level& l) { return l.runs > 0 ? Y(winY(l.cleanWin.rate)) : Y(); }, rgb(90, 190, 190), 1);
    polyline([&](const Level& l) { return l.realRuns > 0 ? Y(winY(l.firstTry.rate)) : Y(); }, rgb(40, 70, 190), 2);
    polyline([&](const Level& l) { return l.runs > 0 ? Y(winY(l.win.rate)) : Y(); }, rgb(30, 120, 60), 2);
    // The dips, named with their interval, above the plot so that nothing hides them.
    int dipRow = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        if (!l.dip) continue;
        const int cx = slotX(i) + slot / 2;
        // The names take turns on three rows, 92, 108 and 124, so that dips close together do not
        // write over each other; the fourth uses the first row again. The red line leads from the
        // name down to the win rate.
        Line(chart, cx, winY(l.win.rate) - 4, cx, Top + 22 + 16 * (dipRow % 3), rgb(210, 30, 30), 1);
        if (fonts)
            Label(chart,
                  fmt::format("{}: {:.0f}% [{:.0f}-{:.0f}%]", l.level, 100.0 * l.win.rate, 100.0 * l.win.low,
                              100.0 * l.win.high),
                  cx + 3, Top + 22 + 16 * (dipRow % 3), dipInk);
        ++dipRow;
    }
    Fill(chart, Left, Top + PlotH, plotW, 2, rgb(40, 40, 40));

    // Endless: the share of the runs that cleared each Endless level they reached.
    Fill(chart, Left, EndlessTop + EndlessH, plotW, 2, rgb(40, 40, 40));
    for (int i = 0; i <= 2; ++i) {
        const int y = EndlessTop + EndlessH - EndlessH * i / 2;
        Fill(chart, Left, y, plotW, 1, rgb(215, 215, 215));
        if (fonts) Label(chart, fmt::format("{}%", i * 50), Left - 8, y, winInk, true);
    }
    // The highest Endless level played, or 1 without any, so that the division below has no zero
    // in it.
    const int endlessCount = endless.levels.empty() ? 1 : endless.levels.back().level;
    // At most 40 pixels a level: 20 levels would have room for 53 and get 40, while 50 levels get
    // 21.
    const int endlessSlot = std::max(1, std::min(40, plotW / endlessCount));
    for (const EndlessLevel& l : endless.levels) {
        const int x = Left + (l.level - 1) * endlessSlot;
        // Happens when the slot was raised to 1 pixel, with more than 1060 Endless levels; the
        // rest is not drawn.
        if (x + endlessSlot > Left + plotW) break;
        const int h = static_cast<int>(EndlessH * l.cleared.rate);
        // The bar takes two thirds of its slot after a margin of a sixth: in a slot of 40 pixels
        // it starts at 6 and is 26 wide.
        Fill(chart, x + endlessSlot / 6, EndlessTop + EndlessH - h, std::max(1, endlessSlot * 2 / 3), h,
             rgb(120, 170, 220));
        if (fonts && (endlessSlot >= 20 || l.level % 5 == 0))
            Label(chart, std::to_string(l.level), x + endlessSlot / 3, EndlessTop + EndlessH + 14, ink);
    }
    if (fonts) {
        Label(chart,
              "Normal: won with losses passed (green, 95% shaded), without a revive (teal), first try with real "
              "losses (blue); its winning try's time (orange, target shaded)",
              Left, 16, ink);
        Label(chart, "level; red: a win rate more than 20 points below the levels beside it", Left + plotW / 3,
              Top + PlotH + 34, ink);
        Label(chart,
              endless.reached.empty()
                  ? std::string("Endless: not played")
                  : fmt::format("Endless from Normal level {}: share of the runs that cleared each Endless level; "
                                "mean level reached {:.1f} over {} runs",
                                EndlessOpensAt, endless.meanReached, endless.reached.size()),
              Left, EndlessTop - 22, realInk);
    }
    const bool saved = IMG_SavePNG(chart, file.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "moo-barrage: %s cannot be written: %s\n", file.c_str(), IMG_GetError());
    // Freed whether or not the file was saved.
    SDL_FreeSurface(chart);
    return saved;
}

}  // namespace moo
