/*
 * Keeps comfort choices and volume levels in the stored settings and pushes them to the engine.
 * Storage is the single source of truth: Set writes there first, and Apply reads everything back,
 * so calling Apply again is harmless. The one piece of state held outside storage, besides the
 * listeners, is the normal-speed rule, which overrides the slower game without altering the
 * player's choice.
 */
#include "core/ComfortSettings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Time.h"
#include "platform/storage/StoredSettings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIText.h"

#include <algorithm>
#include <array>

namespace moo {
namespace {

constexpr std::array Options{EComfortOption::ReducedMotion,     EComfortOption::ColourBlindOrbs,
                             EComfortOption::LargerText,        EComfortOption::SlowerGame,
                             EComfortOption::LeftHanded,        EComfortOption::BatterySaver,
                             EComfortOption::BatterySaverInPlay};

bool& NormalSpeedKept() {
    static bool kept = false;
    return kept;
}

}  // namespace

std::span<const EComfortOption> ComfortSettings::AllOptions() { return Options; }

const char* ComfortSettings::Key(EComfortOption option) {
    switch (option) {
        case EComfortOption::ReducedMotion:
            return "ComfortReducedMotion";
        case EComfortOption::ColourBlindOrbs:
            return "ComfortColourBlindOrbs";
        case EComfortOption::LargerText:
            return "ComfortLargerText";
        case EComfortOption::SlowerGame:
            return "ComfortSlowerGame";
        case EComfortOption::LeftHanded:
            return "ComfortLeftHanded";
        case EComfortOption::BatterySaver:
            return "ComfortBatterySaver";
        case EComfortOption::BatterySaverInPlay:
            return "ComfortBatterySaverInPlay";
    }
    // Reached only by a value outside the enumeration; keeping the switch without a default lets
    // compilers warn about a missing option.
    return "ComfortUnknown";
}

bool ComfortSettings::IsOn(EComfortOption option) { return StoredSettings::GetInt(Key(option), 0) != 0; }

void ComfortSettings::Set(EComfortOption option, bool on) {
    StoredSettings::SetInt(Key(option), on ? 1 : 0);
    StoredSettings::Save();
    // Apply reads the stored value, so it must follow the write; listeners come last and find the
    // engine already updated.
    Apply();
    OnChanged().Invoke(option);
}

const char* ComfortSettings::LevelParameter(EVolumeChannel channel) {
    return channel == EVolumeChannel::Music ? "MusicLevel" : "SFXLevel";
}

float ComfortSettings::Level(EVolumeChannel channel) {
    // Clamped on reading as well as on writing, so a stored -40 is used as -30. A missing entry
    // gives 0 dB.
    return std::clamp(StoredSettings::GetFloat(LevelParameter(channel), HighestLevelDb), LowestLevelDb, HighestLevelDb);
}

void ComfortSettings::SetLevel(EVolumeChannel channel, float db) {
    const float level = std::clamp(db, LowestLevelDb, HighestLevelDb);
    StoredSettings::SetFloat(LevelParameter(channel), level);
    StoredSettings::Save();
    AudioMixer::Main().SetFloat(LevelParameter(channel), level);
}

void ComfortSettings::Apply() {
    Tween::SetReducedMotion(IsOn(EComfortOption::ReducedMotion));
    UIText::SetTextScale(IsOn(EComfortOption::LargerText) ? LargerTextScale : 1.f);
    const bool slower = IsOn(EComfortOption::SlowerGame) && !NormalSpeedKept();
    // Setting 1 explicitly restores normal speed when the option is turned off or overridden.
    Time::SetGameSpeed(slower ? SlowerGameSpeed : 1.f);
    for (const EVolumeChannel channel : {EVolumeChannel::Music, EVolumeChannel::Effects})
        AudioMixer::Main().SetFloat(LevelParameter(channel), Level(channel));
}

void ComfortSettings::KeepNormalSpeed(bool keep) {
    // Applied at once, so a running scene changes speed without waiting for its next start.
    NormalSpeedKept() = keep;
    Apply();
}

// With the saver on and its in-play option off, Gameplay gets 0 and MainMenu gets 30. The in-play
// option has no effect by itself.
int ComfortSettings::FrameRateCap(EGameState phase) {
    if (!IsOn(EComfortOption::BatterySaver)) return 0;
    // Play keeps its full rate unless the player asked for the saver there too.
    if (phase == EGameState::Gameplay && !IsOn(EComfortOption::BatterySaverInPlay)) return 0;
    return BatterySaverFrameRate;
}

Event<EComfortOption>& ComfortSettings::OnChanged() {
    static Event<EComfortOption> changed;
    return changed;
}

void ComfortSettings::Reset() {
    // Stored choices survive this, and the engine keeps its current speed until the next Apply.
    OnChanged().Clear();
    NormalSpeedKept() = false;
}

}  // namespace moo
