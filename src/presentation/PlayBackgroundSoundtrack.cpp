/*
 * Chooses the music for each level and keeps it in step with this component being switched on and
 * off. The game manager's level-start event leads to ChangeGameplayTrack, which stops the old
 * track and settles which source and clip come next; OnEnable then starts or resumes that source
 * and OnDisable pauses it. The choice passes between them through currentAudioSource, so until a
 * level has started there is nothing to play.
 */
#include "presentation/PlayBackgroundSoundtrack.h"

#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace moo {

void PlayBackgroundSoundtrack::Awake() {
    hub = GameManager::Instance();
    if (GameManager* manager = hub.Get()) {
        manager->backgroundSoundtrack = this;
        // The listener holds a raw this, so OnDestroy must take it off again; hub remembers which
        // manager it was added to.
        manager->OnLevelStart.Add(this, &PlayBackgroundSoundtrack::ChangeGameplayTrack);
    }
    GameStateBehaviour::Awake();
}

void PlayBackgroundSoundtrack::OnDestroy() {
    GameStateBehaviour::OnDestroy();
    if (GameManager* manager = hub.Get())
        manager->OnLevelStart.Remove(this, &PlayBackgroundSoundtrack::ChangeGameplayTrack);
}

void PlayBackgroundSoundtrack::ChangeGameplayTrack(bool isBoss) {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    const bool endless = manager->GameMode() == GameManager::EGameMode::Endless;
    const bool newStage = manager->IsNewStage();
    const bool firstEndless = manager->IsFirstEndlessLevel();

    // Stop the old track while currentAudioSource still points at it; once the handle is
    // reassigned below, OnDisable can no longer reach it.
    if (!endless || isBoss || newStage || firstEndless) {
        if (AudioSource* current = currentAudioSource.Get()) current->Stop();
    }
    if (isBoss) {
        currentAudioSource = bossAudioSource;
    } else if (endless && !newStage && !firstEndless) {
        return;  // the next level of an Endless stage keeps its music
    } else {
        currentAudioSource = gameplayAudioSource;
        if (gameplayClip.empty()) {
            Log::Error("no gameplay music to choose from");
        } else if (gameplayAudioSource != nullptr) {
            // The upper bound is exclusive: three clips give an index of 0, 1 or 2. The empty list
            // was ruled out above.
            const ClipData& chosen =
                gameplayClip[static_cast<std::size_t>(Random::IntExclusive(0, static_cast<int>(gameplayClip.size())))];
            gameplayAudioSource->clip = chosen.clip;
            gameplayAudioSource->group = chosen.group;
        }
    }
    // Chained Endless levels never leave the phase, so nothing switches this component on again.
    if (endless) OnEnable();
}

void PlayBackgroundSoundtrack::OnEnable() {
    AudioSource* current = currentAudioSource.Get();
    if (current == nullptr) return;
    // A position past zero means the track was already under way, so it resumes without the start
    // jingle.
    if (current->Time() > 0.0) {
        current->UnPause();
        return;
    }
    if (gameStartAudioSource) gameStartAudioSource->Play();
    current->Play();
}

void PlayBackgroundSoundtrack::OnDisable() {
    if (AudioSource* current = currentAudioSource.Get()) current->Pause();
}

}  // namespace moo
