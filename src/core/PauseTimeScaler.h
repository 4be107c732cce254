#pragma once
// Freezes scaled time while its phases are current; gives back time scale 1 a frame after.

#include "core/GameStateBehaviour.h"

namespace moo {

class PauseTimeScaler : public GameStateBehaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine CoResetTimeScale();
};

}  // namespace moo
