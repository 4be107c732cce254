#pragma once
// Plays the end-of-level sound from the start each time its screen's phase begins.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"

namespace moo {

class AudioSource;

class UIEndLevelPlaySFX : public GameStateBehaviour {
public:
    Handle<AudioSource> audioSource;

protected:
    void OnEnable() override;
};

}  // namespace moo
