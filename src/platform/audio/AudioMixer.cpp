/*
 * Builds a tree of volume groups from a JSON file and converts between decibels and linear gain.
 * The constructor makes the root before anything else, so Load and AddGroup can count on the first
 * entry of the list. SetFloat and GetFloat reach a group through its exposed parameter, not
 * through its name. A group holds a current and a starting volume, and RestoreVolumes copies the
 * second over the first.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/detail/JsonFields.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace moo {

// The list is still empty here, so AddGroup leaves the null parent as it is and this group becomes
// the root.
AudioMixer::AudioMixer() { AddGroup("Master", nullptr, "MasterVolume"); }

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    // Being static, this runs the load once, after the mixer is built. A failed load is logged and
    // the mixer is still returned, with at least its root.
    [[maybe_unused]] static const bool loaded = mixer.Load(Paths::Content("audio/mixer.json"));
    return mixer;
}

bool AudioMixer::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        Log::Warning("audio mixer file {} cannot be read; only the Master group exists", file.string());
        return false;
    }
    try {
        const nlohmann::json root = nlohmann::json::parse(*text);
        detail::JsonFields top(root, "");
        Master().volumeDb = top.Number("masterVolume", 0.f, SilentDb, MaxDb);
        // Without this, RestoreVolumes would put the root back to 0 dB instead of the file's
        // volume.
        Master().startDb = Master().volumeDb;
        const nlohmann::json* list = top.Find("groups");
        if (list && !list->is_array()) throw detail::FieldError("groups", "expected a list");
        for (std::size_t i = 0; list && i < list->size(); ++i) {
            detail::JsonFields group((*list)[i], top.PathOf("groups", i));
            const std::string name = group.String("name", "");
            if (name.empty() || FindGroup(name)) throw detail::FieldError(group.PathOf("name"), "missing or repeated");
            const std::string parentName = group.String("parent", "Master");
            // Only groups already added are found, so a parent must stand before its children in
            // the file, which also rules out cycles.
            AudioMixerGroup* parent = FindGroup(parentName);
            if (!parent) throw detail::FieldError(group.PathOf("parent"), "names no group listed before it");
            const std::string parameter = group.String("parameter", "");
            if (!parameter.empty() && FindParameter(parameter))
                throw detail::FieldError(group.PathOf("parameter"), "is already exposed");
            const float db = group.Number("volume", 0.f, SilentDb, MaxDb);
            group.RejectUnknown();
            AddGroup(name, parent, parameter, db);
        }
        top.RejectUnknown();
        return true;
    } catch (const detail::FieldError& e) {
        Log::Warning("audio mixer file {}: field {} {}", file.string(), e.Field(), e.what());
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("audio mixer file {} is not valid JSON: {}", file.string(), e.what());
    }
    return false;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent, std::string volumeParameter,
                                      float volumeDb) {
    if (!parent && !groups.empty()) parent = &Master();
    // Groups are held by pointer so that their addresses survive growth of the list; children and
    // parameters keep raw pointers to them.
    auto& group = *groups.emplace_back(std::make_unique<AudioMixerGroup>(std::move(name), parent));
    group.volumeDb = std::clamp(volumeDb, SilentDb, MaxDb);
    group.startDb = group.volumeDb;
    if (!volumeParameter.empty()) parameters.push_back({std::move(volumeParameter), &group});
    return group;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

AudioMixerGroup* AudioMixer::FindParameter(std::string_view parameter) const {
    for (const Parameter& p : parameters)
        if (p.name == parameter) return p.group;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    AudioMixerGroup* group = FindParameter(parameter);
    if (!group) return false;
    // NaN passes through clamp unchanged, so it is turned into silence first.
    group->volumeDb = std::isnan(db) ? SilentDb : std::clamp(db, SilentDb, MaxDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    const AudioMixerGroup* group = FindParameter(parameter);
    if (!group) return false;
    db = group->volumeDb;
    return true;
}

void AudioMixer::RestoreVolumes() {
    for (const auto& group : groups) group->volumeDb = group->startDb;
}

// The floor gives exactly 0 rather than 0.0001; above it, -20 dB gives 0.1 and 20 dB gives 10.
float AudioMixer::DbToLinear(float db) { return db <= SilentDb ? 0.f : std::pow(10.f, db / 20.f); }

float AudioMixer::LinearToDb(float gain) {
    // Zero has no logarithm, so it maps to the floor; a gain of 0.5 gives about -6 dB.
    return gain <= 0.f ? SilentDb : std::clamp(20.f * std::log10(gain), SilentDb, MaxDb);
}

}  // namespace moo
