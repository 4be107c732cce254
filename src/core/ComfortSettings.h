#pragma once
// The player's comfort choices, each kept in the stored settings and off by default, so that the
// game plays as it always has until a player asks otherwise: reduced motion, colour-blind safe orbs,
// larger text, a slower game, a left-handed layout, the battery saver, and the music and effects
// levels. The engine's side of each (the motion amplitude, the text scale, the game speed, the mixer
// levels) is applied here; the game's side reads the choice and follows OnChanged.

#include "core/EGameState.h"
#include "platform/core/Event.h"

#include <span>

namespace moo {

enum class EComfortOption {
    ReducedMotion,
    ColourBlindOrbs,
    LargerText,
    SlowerGame,
    LeftHanded,
    BatterySaver,
    BatterySaverInPlay,
};

/// The two channels with a level of their own, under their on/off switches.
enum class EVolumeChannel { Music, Effects };

class ComfortSettings {
public:
    static constexpr float LargerTextScale = 1.25f;
    static constexpr float SlowerGameSpeed = 0.75f;
    static constexpr int BatterySaverFrameRate = 30;
    /// The levels' range in dB, relative to the mixer file's volumes; 0 is the game as it sounds by default.
    static constexpr float LowestLevelDb = -30.f;
    static constexpr float HighestLevelDb = 0.f;

    static std::span<const EComfortOption> AllOptions();
    /// The stored-settings key of the option.
    static const char* Key(EComfortOption option);
    static bool IsOn(EComfortOption option);
    /// Stores the choice (saved at once), applies it and raises OnChanged.
    static void Set(EComfortOption option, bool on);

    /// The mixer parameter of the channel's level, also its stored-settings key.
    static const char* LevelParameter(EVolumeChannel channel);
    static float Level(EVolumeChannel channel);
    /// Stores the level, clamped to the range and saved at once, and sets it on the mixer.
    static void SetLevel(EVolumeChannel channel, float db);

    /// Applies every stored choice to the engine (at the start of a scene).
    static void Apply();
    /// The built-in player plays at normal speed, whatever the player chose, so its runs (and the
    /// balance report made of them) do not depend on a player's settings.
    static void KeepNormalSpeed(bool keep);
    /// The frames a second the battery saver allows in this phase; 0 for no cap.
    static int FrameRateCap(EGameState phase);

    /// Raised after a choice changed, with the option.
    static Event<EComfortOption>& OnChanged();
    /// Forgets the listeners and the normal-speed rule (a fresh game).
    static void Reset();
};

}  // namespace moo
