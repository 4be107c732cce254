/*
 * Gives a single game phase its printable name.
 */
#include "core/EGameState.h"

namespace moo {

const char* ToString(EGameState state) {
    switch (state) {
        case EGameState::MainMenu:
            return "MainMenu";
        case EGameState::Loading:
            return "Loading";
        case EGameState::Gameplay:
            return "Gameplay";
        case EGameState::Pause:
            return "Pause";
        case EGameState::Tutorial:
            return "Tutorial";
        case EGameState::Bootstrap:
            return "Bootstrap";
        case EGameState::EndGame:
            return "EndGame";
        case EGameState::GameLost:
            return "GameLost";
    }
    // Reached by values that are not exactly one listed flag: Gameplay | Pause is 12 and matches
    // no case, and neither does 0.
    return "Combined";
}

}  // namespace moo
