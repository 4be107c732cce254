/*
 * Turns the argument list into a checked CommandLine, or into one line on stderr and exit code 2.
 * Describe binds switches straight to the CommandLine and every value option to a text in
 * RawValues. Parse scans the arguments for missing values, lets CLI11 split them, then converts
 * and range-checks the texts and tests flags against each other. Later checks read fields that
 * earlier ones filled, so the order of the blocks matters. An empty result with exit code 0 means
 * that help or the version was printed and there is nothing to run.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <set>

namespace moo {
namespace {

// The same codes are spelled out in the help text of --lang and in its error message, so a change
// here has to be made in those two places as well.
const std::set<std::string> languages = {"en", "fr", "de", "it", "pt", "ru", "es"};

// True only when the whole text is one number that fits T: "12" passes, while "12x", " 12", "+5"
// and an overflowing value do not. On "12x" `out` has already become 12, so a caller must not use
// it after a false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Joins the message, the exit code and the empty result, so that a check in Parse can refuse with
// a single return statement.
std::optional<CommandLine> Fail(const std::string& line, int& exitCode) {
    std::fprintf(stderr, "moo-barrage: %s\n", line.c_str());
    exitCode = 2;
    return std::nullopt;
}

// The quotes make an empty value or stray spaces visible in the message.
std::string Got(const std::string& v) { return " (got \"" + v + "\")"; }

// Values are taken as text by the parser and checked here, so each message says what the flag takes.
struct RawValues {
    // An empty text is read by Parse as "flag not given", which leaves the default in CommandLine
    // untouched.
    std::string frames, levels, seed, fixedDt, dataDir, lang, screenshot, atFrame, level, recordAudio, levelLog,
        balanceReport, seeds, autoplayMode, losses, untilLevel, endlessRuns, minutes;
};

// CLI11 keeps references to `c` and `raw` and writes through them while parsing, so both must
// still be alive when app.parse runs. The type names set here show up in the help and also in the
// messages Parse builds with get_type_name.
void Describe(CLI::App& app, CommandLine& c, RawValues& raw) {
    // A plain switch for CLI11, unlike --help, which raises an exception; Parse therefore prints
    // the version itself.
    app.add_flag("--version", c.version, "print the version and exit");
    app.add_flag("--headless", c.headless, "no window, no sound device");
    app.add_option("--frames", raw.frames, "stop after N frames")->type_name("N");
    app.add_flag("--autoplay", c.autoplay, "a built-in player plays");
    app.add_option("--autoplay-mode", raw.autoplayMode,
                   "with --autoplay: the mode the built-in player starts, normal or endless (once it is open)")
        ->type_name("MODE");
    // Takes two forms, a count or a range. Which one applies depends on --balance-report, so the
    // text can only be read after all flags are known.
    app.add_option("--levels", raw.levels,
                   "with --autoplay: stop after N levels ended (won or lost); with --balance-report: the levels A-B")
        ->type_name("N");
    app.add_option("--seed", raw.seed, "seed the random generator")->type_name("S");
    app.add_option("--fixed-dt", raw.fixedDt, "fixed frame duration in seconds (headless default 1/60)")
        ->type_name("S");
    app.add_option("--data-dir", raw.dataDir, "where saves, settings and logs go")->type_name("DIR");
    app.add_option("--lang", raw.lang, "en, fr, de, it, pt, ru, es")->type_name("CODE");
    app.add_option("--screenshot", raw.screenshot, "write a frame as PNG (the --at-frame one, else the last)")
        ->type_name("FILE");
    app.add_option("--at-frame", raw.atFrame, "the frame the screenshot is taken at")->type_name("N");
    app.add_flag("--summary", c.summary, "print one line of JSON at exit");
    app.add_option("--level", raw.level, "start at Normal level N, as if the levels before it were won (saved)")
        ->type_name("N");
    app.add_option("--record-audio", raw.recordAudio, "developers: record the mix to a WAV file instead of playing it")
        ->type_name("FILE");
    app.add_flag("--no-draw", c.noDraw,
                 "with --headless: run frames without drawing them (a screenshot frame still is)");
    app.add_option("--level-log", raw.levelLog,
                   "with --autoplay: write a CSV row for every level ended; a lost level is then passed as if won")
        ->type_name("FILE");
    app.add_option("--balance-report", raw.balanceReport,
                   "play the --levels A-B with the built-in player over several seeds, write a CSV and a chart")
        ->type_name("DIR");
    app.add_option("--seeds", raw.seeds, "with --balance-report: runs per level, each with its own seed (24)")
        ->type_name("N");
    app.add_option("--losses", raw.losses,
                   "with --level-log: a lost level is passed as won (pass) or played again (real); with "
                   "--balance-report: pass, real or both (both)")
        ->type_name("MODE");
    app.add_option("--until-level", raw.untilLevel,
                   "with --level-log: stop once Normal level N is won (with losses passed: ended)")
        ->type_name("N");
    app.add_option("--endless-runs", raw.endlessRuns,
                   "with --level-log: stop after N Endless runs; with --balance-report: Endless runs per seed, "
                   "from the level Endless opens at (1; 0 for none)")
        ->type_name("N");
    app.add_flag("--from-runs", c.fromRuns,
                 "with --balance-report: write the report again from the runs already in DIR/runs, playing none");
    app.add_option("--minutes", raw.minutes, "with --balance-report: stop each run after M minutes of the clock")
        ->type_name("M");
}

// "A-B" or a single level "A", each at least 1.
bool ParseLevelRange(const std::string& text, int& first, int& last) {
    // Splits at the first dash: "3-7" gives 3 and 7, and "5" gives 5 to 5. "-3" fails because the
    // part before its dash is empty.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!ParseNumber(text, first)) return false;
        last = first;
    } else if (!ParseNumber(text.substr(0, dash), first) || !ParseNumber(text.substr(dash + 1), last)) {
        return false;
    }
    // Also refuses "7-3", and "3--7", whose second part reads as -7. `last` needs no lower bound
    // of its own, being at least `first`.
    return first >= 1 && last >= first;
}

}  // namespace

// Nothing is parsed here: `c` and `raw` exist only because Describe needs something to bind to.
// Sharing Describe with Parse keeps this text equal to what --help prints.
std::string CommandLine::Usage() {
    CLI::App app("Moo Barrage: a one-finger arcade shooter. With no options it plays in a window.", "moo-barrage");
    CommandLine c;
    RawValues raw;
    Describe(app, c, raw);
    return app.help();
}

// `args` holds the arguments without the program name. `exitCode` is always set, so a caller that
// gets no CommandLine can tell a request already answered (0) from a refusal (2).
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, int& exitCode) {
    CLI::App app("Moo Barrage: a one-finger arcade shooter. With no options it plays in a window.", "moo-barrage");
    CommandLine c;
    RawValues raw;
    Describe(app, c, raw);
    exitCode = 0;
    // A flag's value never starts with "--": "--frames --data-dir X" lacks the frames, and says so by name
    // (the parser would take "--data-dir" for the value and complain of X).
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Only a separate long flag is looked at; "--frames=10" carries its value with it and is
        // left to the checks after parsing.
        if (args[i].rfind("--", 0) != 0 || args[i].find('=') != std::string::npos) continue;
        const CLI::Option* option = app.get_option_no_throw(args[i]);
        // An unknown flag is left for app.parse to report, and a switch expects no value, so
        // neither needs a look at the next argument.
        if (option == nullptr || option->get_expected_min() < 1) continue;
        const std::string takes = option->get_name() + " takes " + option->get_type_name();
        // For a trailing "--frames" this reads "--frames takes N, and none is given". It also
        // guarantees that args[i + 1] exists for the next test.
        if (i + 1 == args.size()) return Fail(takes + ", and none is given", exitCode);
        // Only a double dash counts as a flag here; "-5" goes on, so that the range check of its
        // option can name it.
        if (args[i + 1].rfind("--", 0) == 0) return Fail(takes + ", not the flag " + args[i + 1], exitCode);
    }
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes the arguments last-first
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a kind of ParseError, so its handler has to come first; after the
        // general one, --help would end as a refusal with code 2.
        std::fputs(app.help().c_str(), stdout);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        return Fail(e.what(), exitCode);
    }
    // Answered before any value is converted, so "--version --frames x" still prints the version.
    if (c.version) {
        std::printf("moo-barrage %s\n", MOO_VERSION);
        return std::nullopt;
    }
    // "--screenshot --summary" means a missing file name, not a file called "--summary"; "" is no value.
    for (const CLI::Option* option : app.get_options())
        for (const std::string& value : option->results()) {
            // Catches what the scan before parsing skipped, such as "--lang=--summary".
            if (value.rfind("--", 0) == 0)
                return Fail(option->get_name() + " takes a value, not the flag " + value, exitCode);
            if (value.empty() && option->get_expected_min() > 0)
                return Fail(option->get_name() + " takes " + option->get_type_name() + ", not an empty text", exitCode);
        }

    // Refuses "0" and "10x" alike. Without the flag, c.frames keeps its -1, which the --at-frame
    // check further down relies on.
    if (!raw.frames.empty() && (!ParseNumber(raw.frames, c.frames) || c.frames < 1))
        return Fail("--frames takes a whole number of frames, at least 1" + Got(raw.frames), exitCode);
    // Set before --levels is read, because it decides between the range and the count.
    c.balanceReport = raw.balanceReport;
    if (app.count("--balance-report") && raw.balanceReport.empty())
        return Fail("--balance-report takes a folder", exitCode);
    if (!c.balanceReport.empty()) {
        if (raw.levels.empty()) return Fail("--balance-report needs --levels A-B", exitCode);
        // "--levels 3-7" fills firstLevel and lastLevel and leaves c.levels at -1, so the later
        // rule that --levels needs --autoplay does not touch a report.
        if (!ParseLevelRange(raw.levels, c.firstLevel, c.lastLevel))
            return Fail("--levels takes a range of levels A-B, from 1 up" + Got(raw.levels), exitCode);
    } else if (!raw.levels.empty() && (!ParseNumber(raw.levels, c.levels) || c.levels < 1)) {
        // A range such as "3-7" ends up here when no report is asked for, since ParseNumber stops
        // at the dash.
        return Fail("--levels takes a whole number of levels, at least 1" + Got(raw.levels), exitCode);
    }
    if (!raw.seeds.empty() && (!ParseNumber(raw.seeds, c.seeds) || c.seeds < 1 || c.seeds > 1000))
        return Fail("--seeds takes a whole number of runs from 1 to 1000" + Got(raw.seeds), exitCode);
    // Zero was refused just above and is the default, so a value above zero means that the flag
    // was given.
    if (c.seeds > 0 && c.balanceReport.empty()) return Fail("--seeds needs --balance-report DIR", exitCode);
    if (!raw.seed.empty()) {
        // Being unsigned, it makes ParseNumber refuse "-1" instead of wrapping it to a huge seed.
        // The optional in CommandLine keeps seed 0 distinct from no seed.
        unsigned long long s = 0;
        if (!ParseNumber(raw.seed, s)) return Fail("--seed takes a whole number, 0 or more" + Got(raw.seed), exitCode);
        c.seed = s;
    }
    if (!raw.fixedDt.empty()) {
        double dt = 0;
        // Written as !(dt > 0.0) because from_chars accepts "nan", for which dt <= 0.0 would be
        // false.
        if (!ParseNumber(raw.fixedDt, dt) || !(dt > 0.0) || dt > 1.0)
            return Fail("--fixed-dt takes seconds above 0 and at most 1, e.g. 0.0166667" + Got(raw.fixedDt), exitCode);
        c.fixedDt = dt;
    }
    c.dataDir = raw.dataDir;
    if (app.count("--lang") && !languages.count(raw.lang))
        return Fail("--lang takes one of en, fr, de, it, pt, ru, es" + Got(raw.lang), exitCode);
    c.lang = raw.lang;
    c.screenshot = raw.screenshot;
    if (!raw.atFrame.empty() && (!ParseNumber(raw.atFrame, c.atFrame) || c.atFrame < 1))
        return Fail("--at-frame takes a whole frame number, at least 1" + Got(raw.atFrame), exitCode);

    if (app.count("--record-audio") && raw.recordAudio.empty())
        return Fail("--record-audio takes a WAV file path", exitCode);
    c.recordAudio = raw.recordAudio;
    if (!raw.level.empty() && (!ParseNumber(raw.level, c.level) || c.level < 1))
        return Fail("--level takes a whole Normal level number, at least 1" + Got(raw.level), exitCode);

    if (c.atFrame > 0 && c.screenshot.empty()) return Fail("--at-frame needs --screenshot FILE", exitCode);
    // With --frames 100, frame 100 is accepted and 101 refused. Without --frames there is no known
    // last frame to compare with.
    if (c.atFrame > 0 && c.frames > 0 && c.atFrame > c.frames)
        return Fail("--at-frame must not be after the last frame (--frames " + std::to_string(c.frames) + ")",
                    exitCode);
    if (c.levels > 0 && !c.autoplay) return Fail("--levels needs --autoplay", exitCode);
    if (app.count("--autoplay-mode")) {
        if (raw.autoplayMode != "normal" && raw.autoplayMode != "endless")
            return Fail("--autoplay-mode takes normal or endless" + Got(raw.autoplayMode), exitCode);
        if (!c.autoplay) return Fail("--autoplay-mode needs --autoplay", exitCode);
        c.autoplayEndless = raw.autoplayMode == "endless";
    }
    if (c.noDraw && !c.headless) return Fail("--no-draw needs --headless (a window always draws)", exitCode);
    // Which frame is the last is known only once the run ends, when it was not drawn.
    if (c.noDraw && !c.screenshot.empty() && c.atFrame < 0)
        return Fail("--no-draw with --screenshot needs --at-frame N", exitCode);
    c.levelLog = raw.levelLog;
    if (app.count("--level-log") && c.levelLog.empty()) return Fail("--level-log takes a file path", exitCode);
    if (!c.levelLog.empty() && !c.autoplay) return Fail("--level-log needs --autoplay", exitCode);
    // True when level rows will be made, by either route. An accepted command line has only one of
    // the two, as --level-log needs --autoplay and a report refuses it.
    const bool logged = !c.levelLog.empty() || !c.balanceReport.empty();
    if (c.fromRuns && c.balanceReport.empty()) return Fail("--from-runs needs --balance-report DIR", exitCode);
    if (app.count("--losses")) {
        // "both" counts only with a report; with --level-log alone it is refused, and the message
        // then offers just pass or real.
        const bool both = raw.losses == "both" && !c.balanceReport.empty();
        if (raw.losses != "pass" && raw.losses != "real" && !both)
            return Fail(std::string("--losses takes pass or real") + (c.balanceReport.empty() ? "" : " or both") +
                            Got(raw.losses),
                        exitCode);
        if (!logged) return Fail("--losses needs --level-log FILE or --balance-report DIR", exitCode);
        // The test above let only three words through, so what is neither pass nor real here is
        // "both".
        c.losses = raw.losses == "pass" ? ELosses::Pass : raw.losses == "real" ? ELosses::Real : ELosses::Both;
        // Tells an explicit "pass" from the default, which has the same value.
        c.lossesGiven = true;
    }
    if (!raw.untilLevel.empty()) {
        if (!ParseNumber(raw.untilLevel, c.untilLevel) || c.untilLevel < 1)
            return Fail("--until-level takes a whole Normal level number, at least 1" + Got(raw.untilLevel), exitCode);
        // Asks for the level log itself, not for `logged`: a report has its range from --levels.
        if (c.levelLog.empty()) return Fail("--until-level needs --level-log FILE", exitCode);
    }
    if (!raw.endlessRuns.empty()) {
        // Zero is a valid request for no runs, which is why the default for "not given" is -1.
        if (!ParseNumber(raw.endlessRuns, c.endlessRuns) || c.endlessRuns < 0 || c.endlessRuns > 1000)
            return Fail("--endless-runs takes a whole number of runs from 0 to 1000" + Got(raw.endlessRuns), exitCode);
        if (!logged) return Fail("--endless-runs needs --level-log FILE or --balance-report DIR", exitCode);
    }
    if (!raw.minutes.empty()) {
        if (!ParseNumber(raw.minutes, c.minutes) || !(c.minutes > 0.0) || c.minutes > 100000.0)
            return Fail("--minutes takes minutes above 0" + Got(raw.minutes), exitCode);
        if (c.balanceReport.empty()) return Fail("--minutes needs --balance-report DIR", exitCode);
    }
    // The report runs the game in processes of its own; it is not itself a run.
    if (!c.balanceReport.empty() && (c.autoplay || c.headless || c.frames > 0 || !c.screenshot.empty()))
        return Fail("--balance-report runs alone (with --levels, --seeds and --data-dir at most)", exitCode);
    return c;
}

}  // namespace moo
