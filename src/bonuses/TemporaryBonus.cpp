/*
 * Times a picked-up bonus in two stages. PickUp starts CoExpire, which calls the virtual
 * DeactivateBonus; the base version then returns the bonus to the pool, either directly or through
 * CoReturnDelayed when a sound has to finish. The two routine handles tell StopRunningRoutine
 * which stage to cut short.
 */
#include "bonuses/TemporaryBonus.h"

#include "core/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace moo {
namespace {

float ClipLength(const AudioSource& source) { return source.clip ? static_cast<float>(source.clip->Length()) : 0.f; }

}  // namespace

void TemporaryBonus::PickUp() {
    if (ModelHidden()) return;
    DropBonus::PickUp();
    runningRoutine = StartCoroutine(CoExpire());
}

Routine TemporaryBonus::CoExpire() {
    co_await WaitSeconds{duration};
    // Cleared before DeactivateBonus, which calls StopRunningRoutine: a handle still marked as
    // running there would deactivate the bonus a second time.
    runningRoutine = {};
    DeactivateBonus();
}

void TemporaryBonus::DeactivateBonus() {
    float wait = 0.f;
    if (AudioSource* disable = disableAudioSource.Get()) {
        disable->Play();
        wait = ClipLength(*disable);
    } else {
        AudioSource* collect = collectAudioSource.Get();
        if (collect == nullptr || !collect->IsPlaying()) {
            ReturnToPool();
            return;
        }
        // Only the rest of the sound is waited for: a 0.8 s clip that is 0.3 s in gives 0.5 s.
        wait = std::max(0.f, ClipLength(*collect) - static_cast<float>(collect->Time()));
    }
    StopRunningRoutine();
    if (!IsActiveAndEnabled()) return;
    returnDelayed = StartCoroutine(CoReturnDelayed(wait));
}

Routine TemporaryBonus::CoReturnDelayed(float seconds) {
    co_await WaitRealtime{seconds};
    returnDelayed = {};
    ReturnToPool();
}

void TemporaryBonus::StopRunningRoutine() {
    // Handles are cleared before the calls so that the calls find nothing pending.
    if (returnDelayed.IsRunning()) {
        returnDelayed.Stop();
        returnDelayed = {};
        ReturnToPool();
    }
    if (runningRoutine.IsRunning()) {
        runningRoutine.Stop();
        runningRoutine = {};
        DeactivateBonus();
    }
}

void TemporaryBonus::Reset() {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->GameMode() == GameManager::EGameMode::Endless) return;
    StopRunningRoutine();
    ReturnToPool();
}

}  // namespace moo
