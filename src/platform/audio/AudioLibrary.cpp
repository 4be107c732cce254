/*
 * Finds the clip recipes in a content folder and turns them into shared clips in three stages.
 * Indexing records file names and reads the instruments; reading a recipe parses it into a clip
 * whose samples are still to be made; the samples come when a thread first reads them, usually the
 * background worker. One static state holds it all, and replacing that state stops the worker. Bad
 * files end as warnings and silent clips, so a lookup still returns a clip. Prepare should run
 * before MakeRest, which queues just the clips whose recipes have been read.
 */
#include "platform/audio/AudioLibrary.h"

#include "platform/audio/detail/ClipRecipe.h"
#include "platform/audio/detail/JsonFields.h"
#include "platform/audio/detail/Synthesizer.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <optional>

namespace moo {
namespace fs = std::filesystem;
namespace {

using Problems = std::vector<std::string>;

// Indexing fills in the file alone; Make supplies the clip and corrects the turn.
struct Entry {
    fs::path file;
    AudioClipRef clip;  // null until its recipe is read
    /// The order MakeRest makes it in: early clips, effects, music.
    int turn = 1;
};

/// The thread that makes the clips left after the first frame; told to stop and waited for when
/// the library is replaced or goes.
struct RestMaker {
    RestMaker() = default;
    RestMaker(RestMaker&&) = default;
    // Stops this object's own worker before taking over the other's, so two workers are not left
    // running under one owner. Assigning a fresh state relies on this.
    RestMaker& operator=(RestMaker&& other) noexcept {
        Stop();
        stop = std::move(other.stop);
        making = std::move(other.making);
        return *this;
    }
    ~RestMaker() { Stop(); }
    // The flag is looked at between clips, so the wait can last as long as the clip in hand takes.
    // Does nothing on an empty maker, such as one that was moved from.
    void Stop() {
        if (stop) *stop = true;
        if (making.valid()) making.wait();
    }

    std::shared_ptr<std::atomic<bool>> stop;
    std::future<void> making;
};

struct LibraryState {
    bool indexed = false;
    fs::path folder;
    detail::InstrumentBank instruments;
    std::map<std::string, Entry, std::less<>> entries;
    // Stand-ins handed out for unknown names, kept so each is reported once.
    std::map<std::string, AudioClipRef, std::less<>> missing;
    // Last, so that it stops before the clips it makes go.
    RestMaker rest;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

// An empty result means the reason has already been added to problems; callers need not report it
// again.
std::optional<nlohmann::json> ReadJson(const fs::path& file, const char* what, Problems& problems) {
    std::string text;
    std::string error;
    if (!ReadFileBytes(file, text, error)) {
        problems.push_back(fmt::format("audio {} cannot be read: {}", what, error));
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        problems.push_back(fmt::format("audio {} {} is not valid JSON: {}", what, file.string(), e.what()));
        return std::nullopt;
    }
}

detail::InstrumentBank ReadInstruments(const fs::path& file, Problems& problems) {
    std::error_code ec;
    // Having no instruments file is allowed and gives an empty bank without a warning.
    if (!fs::exists(file, ec)) return {};
    const std::optional<nlohmann::json> root = ReadJson(file, "instruments", problems);
    if (!root) return {};
    try {
        return detail::ParseInstruments(*root);
    } catch (const detail::FieldError& e) {
        problems.push_back(fmt::format("audio instruments {}: field {} {}", file.string(), e.Field(), e.what()));
    } catch (const nlohmann::json::exception& e) {
        problems.push_back(fmt::format("audio instruments {}: {}", file.string(), e.what()));
    }
    return {};
}

// Replaces the whole state first, which also stops a running worker. The indexed flag is set even
// if the listing fails, so later lookups do not repeat the attempt. A file clips/jump.json is
// entered under "jump".
void Index(const fs::path& folder, Problems& problems) {
    LibraryState& state = State();
    state = LibraryState{};
    state.indexed = true;
    state.folder = folder;
    state.instruments = ReadInstruments(folder / "instruments.json", problems);
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder / "clips", ec))
        if (item.path().extension() == ".json") state.entries[item.path().stem().string()].file = item.path();
    // On an error the iterator starts at its end, so the loop above ran zero times and the library
    // is simply empty.
    if (ec)
        problems.push_back(
            fmt::format("audio clips folder {} cannot be listed: {}", (folder / "clips").string(), ec.message()));
}

void EnsureIndexed() {
    if (State().indexed) return;
    Problems problems;
    Index(Paths::Content("audio"), problems);
    for (const std::string& problem : problems) Log::Warning("{}", problem);
}

// Parses at once, so recipe errors show up here, but leaves the synthesis to the first read. Needs
// the instrument bank of the current index. On failure it returns silence, not null, so the entry
// counts as read and the file is not tried again.
AudioClipRef Make(const std::string& name, Entry& entry, Problems& problems) {
    const fs::path& file = entry.file;
    if (const std::optional<nlohmann::json> root = ReadJson(file, "recipe", problems)) {
        try {
            detail::ClipRecipe recipe = detail::ParseClipRecipe(*root, State().instruments);
            // Early wins over loop: an early looping clip gets turn 0, not 2. Must precede the
            // return, which moves the recipe into the clip.
            entry.turn = recipe.early ? 0 : recipe.loop ? 2 : 1;
            return std::make_shared<const AudioClip>(
                name, std::function<std::vector<float>()>(
                          [recipe = std::move(recipe)] { return detail::Synthesize(recipe); }));
        } catch (const detail::FieldError& e) {
            problems.push_back(
                fmt::format("audio recipe {}: field {} {}; the clip is silent", file.string(), e.Field(), e.what()));
        } catch (const nlohmann::json::exception& e) {
            problems.push_back(fmt::format("audio recipe {}: {}; the clip is silent", file.string(), e.what()));
        }
    }
    return AudioClip::Silent(name);
}

}  // namespace

void AudioLibrary::Load(const fs::path& folder) {
    Problems problems;
    Index(folder, problems);
    for (const std::string& problem : problems) Log::Warning("{}", problem);
    Prepare();
}

void AudioLibrary::Prepare() {
    EnsureIndexed();
    const auto began = std::chrono::steady_clock::now();
    Problems problems;
    int read = 0;
    for (auto& [name, entry] : State().entries) {
        // Clips that Get already handed out are kept, so their holders and the library go on
        // sharing the same object.
        if (entry.clip) continue;
        entry.clip = Make(name, entry, problems);
        ++read;
    }
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    Log::Info("audio: {} recipes read in {:.0f} ms; their clips are made after the first frame", read, took * 1000.0);
    // After the summary, so that the last lines a reader sees are what went wrong.
    for (const std::string& problem : problems) Log::Warning("{}", problem);
}

void AudioLibrary::MakeRest() {
    LibraryState& state = State();
    // The future stays valid after the worker has finished, so this starts at most one worker
    // until the state is replaced.
    if (state.rest.making.valid()) return;
    // The menu's music is heard when the splash ends; effects are short and may be played any
    // moment; the other music comes with a level's start.
    std::vector<AudioClipRef> waiting;
    for (const int turn : {0, 1, 2})
        for (const auto& [name, entry] : state.entries)
            if (entry.clip && entry.turn == turn && !entry.clip->Made()) waiting.push_back(entry.clip);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    state.rest.stop = stop;
    // The worker owns its list of clip references and a share of the flag, so it does not walk the
    // entries map while the calling thread may be changing it.
    state.rest.making = std::async(std::launch::async, [waiting = std::move(waiting), stop] {
        for (const AudioClipRef& clip : waiting) {
            if (*stop) return;
            // Read for its effect: the first read makes the samples.
            clip->Samples();
        }
    });
}

// Makes the remaining clips on the calling thread, or waits for one the worker is busy with.
// Entries whose recipe has not been read are passed over.
void AudioLibrary::AwaitMade() {
    for (const auto& [name, entry] : State().entries)
        if (entry.clip) entry.clip->Samples();
}

AudioClipRef AudioLibrary::Get(std::string_view name) {
    EnsureIndexed();
    LibraryState& state = State();
    if (auto it = state.entries.find(name); it != state.entries.end()) {
        // Reads the recipe on demand when Prepare has not run yet; the samples are still not made
        // here.
        if (!it->second.clip) {
            Problems problems;
            it->second.clip = Make(it->first, it->second, problems);
            for (const std::string& problem : problems) Log::Warning("{}", problem);
        }
        return it->second.clip;
    }
    if (auto it = state.missing.find(name); it != state.missing.end()) return it->second;
    Log::Warning("audio clip \"{}\" does not exist; it plays as silence", name);
    AudioClipRef silent = AudioClip::Silent(std::string(name));
    state.missing.emplace(std::string(name), silent);
    return silent;
}

bool AudioLibrary::Has(std::string_view name) {
    EnsureIndexed();
    return State().entries.contains(name);
}

// Also forgets the folder given to Load: the next lookup indexes the default "audio" content
// folder, unless Load runs first.
void AudioLibrary::Reset() {
    // All of it, the game's own clips too, as at a fresh start: a library kept from an earlier run of
    // the process made a device test's loop stop on a pause.
    State() = LibraryState{};
}

std::vector<std::string> AudioLibrary::Names() {
    EnsureIndexed();
    std::vector<std::string> names;
    for (const auto& [name, entry] : State().entries) names.push_back(name);
    return names;
}

}  // namespace moo
