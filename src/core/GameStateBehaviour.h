#pragma once
// A component that runs only in some phases: the game manager switches it on and off at every
// phase change according to its mask.

#include "core/EGameState.h"
#include "platform/core/Component.h"

namespace moo {

class GameStateBehaviour : public Component {
public:
    EGameState RunInPhases() const { return runInPhases; }
    /// Scene configuration: the phases this component runs in.
    void SetRunInPhases(EGameState phases) { runInPhases = phases; }

protected:
    /// Overrides do their own set-up first and call this last.
    void Awake() override;
    /// Overrides call this first, then release their own subscriptions.
    void OnDestroy() override;

    EGameState runInPhases = EGameState::Gameplay;
};

}  // namespace moo
