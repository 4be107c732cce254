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
#include <chrono>
#include <map>
#include <optional>

namespace moo {
namespace fs = std::filesystem;
namespace {

using Problems = std::vector<std::string>;

struct Entry {
    fs::path file;
    AudioClipRef clip;  // null until made
};

struct LibraryState {
    bool indexed = false;
    fs::path folder;
    detail::InstrumentBank instruments;
    std::map<std::string, Entry, std::less<>> entries;
    // Stand-ins handed out for unknown names, kept so each is reported once.
    std::map<std::string, AudioClipRef, std::less<>> missing;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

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

void Index(const fs::path& folder, Problems& problems) {
    LibraryState& state = State();
    state = LibraryState{};
    state.indexed = true;
    state.folder = folder;
    state.instruments = ReadInstruments(folder / "instruments.json", problems);
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder / "clips", ec))
        if (item.path().extension() == ".json") state.entries[item.path().stem().string()].file = item.path();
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

AudioClipRef Make(const std::string& name, const fs::path& file, Problems& problems) {
    if (const std::optional<nlohmann::json> root = ReadJson(file, "recipe", problems)) {
        try {
            detail::ClipRecipe recipe = detail::ParseClipRecipe(*root, State().instruments);
            // The music loops are long to make and played later than the first frame: they are
            // made on threads of their own, and a source playing one waits for it only if it is early.
            if (recipe.loop)
                return std::make_shared<const AudioClip>(
                    name, std::function<std::vector<float>()>(
                              [recipe = std::move(recipe)] { return detail::Synthesize(recipe); }));
            return std::make_shared<const AudioClip>(name, detail::Synthesize(recipe));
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
    SynthesizeAll();
}

void AudioLibrary::SynthesizeAll() {
    EnsureIndexed();
    const auto began = std::chrono::steady_clock::now();
    Problems problems;
    int made = 0;
    int inTheMaking = 0;
    double seconds = 0.0;
    for (auto& [name, entry] : State().entries) {
        if (entry.clip) continue;
        entry.clip = Make(name, entry.file, problems);
        if (!entry.clip->Made()) {
            ++inTheMaking;
            continue;
        }
        ++made;
        seconds += entry.clip->Length();
    }
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    Log::Info("audio: {} clips ({:.1f} s of sound) synthesised in {:.0f} ms, {} loops in the background", made, seconds,
              took * 1000.0, inTheMaking);
    // After the summary, so that the last lines a reader sees are what went wrong.
    for (const std::string& problem : problems) Log::Warning("{}", problem);
}

void AudioLibrary::AwaitMade() {
    for (const auto& [name, entry] : State().entries)
        if (entry.clip) entry.clip->Samples();
}

AudioClipRef AudioLibrary::Get(std::string_view name) {
    EnsureIndexed();
    LibraryState& state = State();
    if (auto it = state.entries.find(name); it != state.entries.end()) {
        if (!it->second.clip) {
            Problems problems;
            it->second.clip = Make(it->first, it->second.file, problems);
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
