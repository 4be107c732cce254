#pragma once
// The game phases. A flag enumeration: components run in a mask of phases, and a phase set from
// an interface control may even be a combination.

#include <cstdint>

namespace moo {

enum class EGameState : std::int32_t {
    MainMenu = 1,
    Loading = 2,
    Gameplay = 4,
    Pause = 8,
    Tutorial = 16,
    Bootstrap = 32,
    EndGame = 64,
    GameLost = 128,
};

constexpr EGameState operator|(EGameState a, EGameState b) {
    return static_cast<EGameState>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr EGameState operator&(EGameState a, EGameState b) {
    return static_cast<EGameState>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
/// True when the two masks share a phase.
constexpr bool Overlaps(EGameState a, EGameState b) {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}

const char* ToString(EGameState state);

}  // namespace moo
