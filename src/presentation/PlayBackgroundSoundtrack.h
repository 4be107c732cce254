#pragma once
// The music of play: a random gameplay track or the boss track, opened by a start jingle, paused
// outside its phases, and left running across chained Endless levels of one stage.

#include "core/GameStateBehaviour.h"
#include "orbs/ClipData.h"
#include "platform/core/Handle.h"

#include <vector>

namespace moo {

class AudioSource;
class GameManager;

class PlayBackgroundSoundtrack : public GameStateBehaviour {
public:
    std::vector<ClipData> gameplayClip;
    Handle<AudioSource> gameStartAudioSource;
    Handle<AudioSource> gameplayAudioSource;
    Handle<AudioSource> bossAudioSource;

    void ChangeGameplayTrack(bool isBoss);
    AudioSource* CurrentAudioSource() const { return currentAudioSource.Get(); }

protected:
    /// Joins the game manager (it wakes first): each level's start picks its track.
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<AudioSource> currentAudioSource;
    Handle<GameManager> hub;
};

}  // namespace moo
